// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The five house pictures: one house shape, walls in the house's colour, on a grey sky.
#include "canvas.h"
#include "items.h"

#include <QPainter>
#include <QPolygonF>

namespace kveldor::draw {

QImage drawHouse(int index, int scale)
{
    // White, light blue, yellow, green, red. The sky is a mid grey-blue and every outline is
    // dark, so that the white house shows as a white house even on a white board cell.
    static const QRgb walls[5] = {0xffffff, 0x72c6f2, 0xffd21f, 0x2f9e44, 0xd7261e};
    const QColor outline(0x2b, 0x2b, 0x2b);
    const QColor roof(0x6a, 0x4b, 0x3f);

    QImage image = filled({itemSide * scale, itemSide * scale}, 0xa9b4c2);
    composite(image,
              vectorLayer({itemSide, itemSide},
                          [&](QPainter &p) {
                              p.setPen(Qt::NoPen);
                              p.setBrush(QColor(0x8d, 0x86, 0x78));
                              p.drawRect(QRectF(0, 44, 50, 6));

                              QPen pen(outline, 1.0);
                              pen.setJoinStyle(Qt::MiterJoin);
                              p.setPen(pen);
                              p.setBrush(QColor(0x8a, 0x3b, 0x2c));
                              p.drawRect(QRectF(33.5, 8.5, 5, 10)); // chimney

                              p.setBrush(QColor(walls[index]));
                              p.drawRect(QRectF(8.5, 22.5, 33, 22));

                              p.setBrush(roof);
                              p.drawPolygon(QPolygonF{{3.5, 23.5}, {25, 5.5}, {46.5, 23.5}});

                              p.setBrush(QColor(0x5a, 0x3a, 0x22));
                              p.drawRect(QRectF(21.5, 32.5, 7, 12)); // door
                              p.setBrush(QColor(0x34, 0x40, 0x4f));
                              p.drawRect(QRectF(11.5, 27.5, 7, 7)); // windows
                              p.drawRect(QRectF(31.5, 27.5, 7, 7));
                              p.setPen(QPen(QColor(0xd8, 0xd8, 0xd8), 1.0));
                              p.drawLine(QPointF(15, 28), QPointF(15, 34));
                              p.drawLine(QPointF(35, 28), QPointF(35, 34));
                          },
                          scale),
              {0, 0});
    return image;
}

} // namespace kveldor::draw

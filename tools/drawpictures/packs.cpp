// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The five cigarette pictures: a generic open pack in the brand's colours with its name in print.
#include "canvas.h"
#include "items.h"

#include <QFontMetrics>
#include <QPainter>

namespace kveldor::draw {
namespace {

struct Pack
{
    const char *name;
    QRgb body;
    QRgb lid;
    QRgb label;
    QRgb ink;
};

// Plain colour schemes of our own; only the name is the brand's.
const Pack packs[5] = {
    {"Dunhill", 0x6e1423, 0x4a0c17, 0xf1e4bf, 0x6e1423},
    {"Rothmans", 0x1f3a7a, 0x142755, 0xffffff, 0x1f3a7a},
    {"Pall Mall", 0xc8102e, 0x8e0a20, 0xffffff, 0xb00d27},
    {"Marlboro", 0xf4f4f4, 0xc8102e, 0xffffff, 0x111111},
    {"Winfield", 0x4f9bd9, 0x2f6fa8, 0xffffff, 0x123a66},
};

constexpr QRectF bodyRect(2.5, 15.5, 45, 33);
constexpr QRectF labelRect(3, 26, 44, 13);

} // namespace

QImage drawPack(int index, int scale)
{
    const Pack &pack = packs[index];
    const QColor outline(0x2b, 0x2b, 0x2b);

    QImage image = filled({itemSide * scale, itemSide * scale}, 0xffffff);
    composite(image,
              vectorLayer({itemSide, itemSide},
                          [&](QPainter &p) {
                              QPen pen(outline, 0.75);
                              p.setPen(pen);
                              // Three cigarettes standing out of the open pack, filters up.
                              const double tops[3] = {6, 3, 8};
                              for (int i = 0; i < 3; ++i) {
                                  const double x = 13.5 + i * 8.5;
                                  p.setBrush(QColor(0xfa, 0xfa, 0xf5));
                                  p.drawRect(QRectF(x, tops[i], 6, 16));
                                  p.setBrush(QColor(0xd9, 0x8c, 0x3a));
                                  p.drawRect(QRectF(x, tops[i], 6, 5));
                              }
                              pen.setWidthF(1.0);
                              p.setPen(pen);
                              p.setBrush(QColor(pack.body));
                              p.drawRect(bodyRect);
                              p.setBrush(QColor(pack.lid));
                              p.drawRect(
                                  QRectF(bodyRect.left(), bodyRect.top(), bodyRect.width(), 7));
                              p.setPen(Qt::NoPen);
                              p.setBrush(QColor(pack.label));
                              p.drawRect(labelRect);
                          },
                          scale),
              {0, 0});

    // The name is drawn at the final size with full hinting, which keeps it sharp and legible;
    // a long name is narrowed until it fits the label.
    // At 2x the text is set at twice the size rather than drawn through a scaled painter, so
    // that hinting works on the real pixels.
    QPainter p(&image);
    const QString name = QString::fromLatin1(pack.name);
    const QRectF label(labelRect.topLeft() * scale, labelRect.size() * scale);
    QFont font = condensedFont(11 * scale, 100);
    for (int stretch = 100; stretch > 50; stretch -= 5) {
        font = condensedFont(11 * scale, stretch);
        if (QFontMetrics(font).horizontalAdvance(name) <= int(label.width()) - 2 * scale)
            break;
    }
    p.setFont(font);
    p.setPen(QColor(pack.ink));
    p.drawText(label, Qt::AlignCenter, name);
    return image;
}

} // namespace kveldor::draw

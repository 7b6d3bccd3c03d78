// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The five resident pictures: a portrait from an emoji glyph with the flag of the country in front.
#include "canvas.h"
#include "items.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace kveldor::draw {
namespace {

constexpr QSizeF flagSize(24, 16);

void stripes(QPainter &p, const QRgb (&colours)[3])
{
    const double h = flagSize.height() / 3;
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(0, i * h, flagSize.width(), h), QColor(colours[i]));
}

// A Scandinavian cross: `field`, with a cross of `cross` whose upright stands left of centre.
// `border` (possibly none) is a wider cross drawn first, for the Norwegian flag.
void nordicCross(QPainter &p, QRgb field, QRgb cross, double width, QRgb border, double borderWidth)
{
    const double w = flagSize.width(), h = flagSize.height();
    const double centreX = h / 2; // the upright's centre: a square's width from the hoist
    p.fillRect(QRectF(0, 0, w, h), QColor(field));
    auto bars = [&](QRgb colour, double thickness) {
        p.fillRect(QRectF(centreX - thickness / 2, 0, thickness, h), QColor(colour));
        p.fillRect(QRectF(0, h / 2 - thickness / 2, w, thickness), QColor(colour));
    };
    if (borderWidth > 0)
        bars(border, borderWidth);
    bars(cross, width);
}

void unionFlag(QPainter &p)
{
    const double w = flagSize.width(), h = flagSize.height();
    p.fillRect(QRectF(0, 0, w, h), QColor(0x01, 0x21, 0x69));
    p.save();
    p.setClipRect(QRectF(0, 0, w, h));
    QPen saltire(Qt::white, h * 0.2, Qt::SolidLine, Qt::FlatCap);
    p.setPen(saltire);
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(0, h), QPointF(w, 0));
    saltire.setColor(QColor(0xc8, 0x10, 0x2e));
    saltire.setWidthF(h * 0.07);
    p.setPen(saltire);
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(0, h), QPointF(w, 0));
    p.restore();
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(w / 2 - h / 6, 0, h / 3, h), Qt::white);
    p.fillRect(QRectF(0, h / 2 - h / 6, w, h / 3), Qt::white);
    p.fillRect(QRectF(w / 2 - h / 10, 0, h / 5, h), QColor(0xc8, 0x10, 0x2e));
    p.fillRect(QRectF(0, h / 2 - h / 10, w, h / 5), QColor(0xc8, 0x10, 0x2e));
}

void flag(QPainter &p, int index)
{
    switch (index) {
    case 0: // English
        unionFlag(p);
        break;
    case 1: // Danish
        nordicCross(p, 0xc8102e, 0xffffff, flagSize.height() * 0.18, 0, 0);
        break;
    case 2: { // German
        static const QRgb colours[3] = {0x000000, 0xdd0000, 0xffce00};
        stripes(p, colours);
        break;
    }
    case 3: // Norwegian
        nordicCross(p, 0xba0c2f, 0x00205b, flagSize.height() * 0.14, 0xffffff,
                    flagSize.height() * 0.30);
        break;
    default: // Swedish
        nordicCross(p, 0x006aa7, 0xfecc02, flagSize.height() * 0.2, 0, 0);
        break;
    }
}

} // namespace

QImage drawResident(int index, int scale)
{
    // A different face for each man: dark hair, red hair, a beard, blond hair, white hair.
    static const char *const faces[5] = {"\U0001F468", "\U0001F468\u200D\U0001F9B0", "\U0001F9D4",
                                         "\U0001F471\u200D\u2642\uFE0F",
                                         "\U0001F468\u200D\U0001F9B3"};
    QImage image = filled({itemSide * scale, itemSide * scale}, 0xffffff);
    composite(image, emojiLayer(QString::fromUtf8(faces[index]), 42 * scale), {0, 0});
    composite(image,
              vectorLayer({itemSide, itemSide},
                          [&](QPainter &p) {
                              p.translate(itemSide - flagSize.width() - 1,
                                          itemSide - flagSize.height() - 1);
                              flag(p, index);
                              p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.0));
                              p.setBrush(Qt::NoBrush);
                              p.drawRect(
                                  QRectF(-0.5, -0.5, flagSize.width() + 1, flagSize.height() + 1));
                          },
                          scale),
              {0, 0});
    return image;
}

} // namespace kveldor::draw

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The five resident pictures: a head from an emoji glyph over shoulders dressed in the flag of the
// resident's country, so that each man is told apart by the colours of his shirt at a glance.
#include "canvas.h"
#include "items.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace kveldor::draw {
namespace {

// The shoulders, in 1x picture coordinates: the whole width but a small margin, from just above
// the head's chin down to the bottom edge. The flag is stretched over this box.
constexpr QRectF torso(2, 32, 46, 18);

// The head's square (1x); its bottom overlaps the shoulders so the chin sits on the collar.
constexpr int headSize = 34;
constexpr int headTop = 1;

void stripes(QPainter &p, QSizeF size, const QRgb (&colours)[3])
{
    const double h = size.height() / 3;
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(0, i * h, size.width(), h), QColor(colours[i]));
}

// A Scandinavian cross on `field`, its upright left of centre, `width` thick as a share of the
// flag's height. A `border` cross of `borderWidth` is drawn first when given (the Norwegian flag).
void nordicCross(QPainter &p, QSizeF size, QRgb field, QRgb cross, double width, QRgb border = 0,
                 double borderWidth = 0)
{
    const double w = size.width(), h = size.height();
    // Left of centre as on the flags; a little further left than their 0.37 of the length, so
    // that the upright shows beside the chin rather than under it.
    const double centreX = w * 0.3;
    p.fillRect(QRectF(0, 0, w, h), QColor(field));
    auto bars = [&](QRgb colour, double thickness) {
        const double t = thickness * h;
        p.fillRect(QRectF(centreX - t / 2, 0, t, h), QColor(colour));
        p.fillRect(QRectF(0, h / 2 - t / 2, w, t), QColor(colour));
    };
    if (borderWidth > 0)
        bars(border, borderWidth);
    bars(cross, width);
}

void unionFlag(QPainter &p, QSizeF size)
{
    const double w = size.width(), h = size.height();
    const QColor blue(0x01, 0x21, 0x69), red(0xc8, 0x10, 0x2e);
    p.fillRect(QRectF(0, 0, w, h), blue);
    p.save();
    p.setClipRect(QRectF(0, 0, w, h), Qt::IntersectClip); // keeps a clip the caller set
    QPen saltire(Qt::white, h * 0.2, Qt::SolidLine, Qt::FlatCap);
    p.setPen(saltire);
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(0, h), QPointF(w, 0));
    saltire.setColor(red);
    saltire.setWidthF(h * 0.07);
    p.setPen(saltire);
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(0, h), QPointF(w, 0));
    p.restore();
    p.fillRect(QRectF(w / 2 - h / 6, 0, h / 3, h), Qt::white);
    p.fillRect(QRectF(0, h / 2 - h / 6, w, h / 3), Qt::white);
    p.fillRect(QRectF(w / 2 - h / 10, 0, h / 5, h), red);
    p.fillRect(QRectF(0, h / 2 - h / 10, w, h / 5), red);
}

// The flag of resident `index` (English, Danish, German, Norwegian, Swedish) filling `size`.
void flag(QPainter &p, int index, QSizeF size)
{
    switch (index) {
    case 0:
        unionFlag(p, size);
        break;
    case 1: // Danish: a white cross on red
        nordicCross(p, size, 0xc8102e, 0xffffff, 0.18);
        break;
    case 2: { // German: black, red, gold
        static const QRgb colours[3] = {0x000000, 0xdd0000, 0xffce00};
        stripes(p, size, colours);
        break;
    }
    case 3: // Norwegian: a blue cross edged in white on red
        nordicCross(p, size, 0xba0c2f, 0x00205b, 0.16, 0xffffff, 0.34);
        break;
    default: // Swedish: a yellow cross on blue
        nordicCross(p, size, 0x006aa7, 0xfecc02, 0.2);
        break;
    }
}

QPainterPath shoulders()
{
    const double l = torso.left(), r = torso.right(), t = torso.top(), b = torso.bottom();
    QPainterPath path;
    path.moveTo(l, b);
    path.lineTo(l, t + 9);
    path.cubicTo(l, t + 3, l + 4, t, l + 12, t);
    path.lineTo(r - 12, t);
    path.cubicTo(r - 4, t, r, t + 3, r, t + 9);
    path.lineTo(r, b);
    path.closeSubpath();
    return path;
}

// The shirt of resident `index`: his flag within the shoulders, outlined so that white parts
// of the flag stand apart from the white ground.
void shirt(QPainter &p, int index)
{
    const QPainterPath outline = shoulders();
    p.save();
    p.setClipPath(outline);
    p.translate(torso.topLeft());
    flag(p, index, torso.size());
    p.restore();
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 0.75));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
}

} // namespace

QImage drawResident(int index, int scale)
{
    // A different head for each man: dark hair, red hair, a beard, blond hair, white hair. The
    // glyphs with red, blond and white hair are busts; only their top three quarters, head and
    // neck, are kept, so that every man wears the shirt drawn here.
    struct Head
    {
        const char *emoji;
        double keepTop;
    };
    static const Head heads[5] = {{"\U0001F468", 1.0},
                                  {"\U0001F468\u200D\U0001F9B0", 0.75},
                                  {"\U0001F9D4", 1.0},
                                  {"\U0001F471\u200D\u2642\uFE0F", 0.75},
                                  {"\U0001F468\u200D\U0001F9B3", 0.75}};
    QImage image = filled({itemSide * scale, itemSide * scale}, 0xffffff);
    composite(image,
              vectorLayer(
                  {itemSide, itemSide}, [index](QPainter &p) { shirt(p, index); }, scale),
              {0, 0});
    const Head &head = heads[index];
    composite(image, emojiLayer(QString::fromUtf8(head.emoji), headSize * scale, head.keepTop),
              {(itemSide - headSize) / 2 * scale, headTop * scale});
    return image;
}

} // namespace kveldor::draw

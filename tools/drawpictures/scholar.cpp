// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The elderly scholar, an invented face drawn from shapes: calm for the portrait, pulling a face
// for the wrong-answer picture. Drawn in colour and turned grey.
#include "canvas.h"
#include "items.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kveldor::draw {
namespace {

// The mood is used in two ways: scholar() turns it into numbers for lifts, tilts and the shut eye,
// while beard() takes it whole, because there the mouth changes shape.
enum class Mood
{
    Calm,
    Grimace
};

const QColor skin(0xb8, 0x94, 0x7a);
const QColor skinShade(0x96, 0x72, 0x5c);
const QColor hair(0xee, 0xee, 0xea);
const QColor hairShade(0xc4, 0xc4, 0xbe);
const QColor ink(0x26, 0x22, 0x20);

// Round caps carry an open stroke half its width past both ends: a 5.5 wide brow from x 6 to 24
// covers about 3.25 to 26.75.
QPen line(const QColor &colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The origin lies near the middle of the face and y grows downwards. The jacket runs down to y
// 130, below the edge of both pictures, so its hem stays out of view.
void body(QPainter &p)
{
    // Jacket over the shoulders, shirt collar and bow tie.
    QPainterPath jacket;
    jacket.moveTo(-110, 130);
    jacket.cubicTo(-105, 80, -80, 62, -30, 50);
    jacket.lineTo(30, 50);
    jacket.cubicTo(80, 62, 105, 80, 110, 130);
    jacket.closeSubpath();
    p.setPen(line(ink, 1.5));
    p.setBrush(QColor(0x3c, 0x3e, 0x44));
    p.drawPath(jacket);

    p.setBrush(skinShade);
    p.setPen(Qt::NoPen);
    // Runs from y 28, hidden later by the face down to the chin at 42, to y 54, past the jacket's
    // top edge at 50, so that no gap opens at either end.
    p.drawRect(QRectF(-17, 28, 34, 26)); // neck

    QPainterPath shirt;
    shirt.moveTo(-26, 48);
    shirt.lineTo(0, 92);
    shirt.lineTo(26, 48);
    shirt.closeSubpath();
    p.setPen(line(ink, 1.2));
    p.setBrush(QColor(0xf4, 0xf4, 0xf0));
    p.drawPath(shirt);

    // Lapels.
    p.setBrush(QColor(0x2c, 0x2e, 0x33));
    QPainterPath lapel;
    lapel.moveTo(-30, 50);
    lapel.lineTo(-4, 96);
    lapel.lineTo(-20, 96);
    lapel.lineTo(-42, 58);
    lapel.closeSubpath();
    p.drawPath(lapel);
    p.save();
    // Mirrors the same path about the face's middle line. Without the restore() below, the hair
    // and face drawn next would be mirrored too.
    p.scale(-1, 1);
    p.drawPath(lapel);
    p.restore();
}

void hairFringe(QPainter &p)
{
    // Wisps of white hair above and behind the ears; the head, drawn over them, hides their
    // inner part. The top of the head is bald.
    for (int side : {-1, 1}) {
        // Multiplying x by `side` mirrors the wisp; y is left alone.
        QPainterPath wisp;
        wisp.moveTo(side * 22, -40);
        wisp.cubicTo(side * 40, -44, side * 50, -30, side * 47, -20);
        wisp.quadTo(side * 55, -14, side * 48, -6);
        wisp.quadTo(side * 54, 4, side * 45, 10);
        wisp.quadTo(side * 47, 20, side * 36, 22);
        wisp.lineTo(side * 20, 0);
        wisp.closeSubpath();
        p.setPen(line(hairShade, 1.0));
        p.setBrush(hair);
        p.drawPath(wisp);
        p.setPen(line(hairShade, 0.8));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            QPainterPath strand;
            // Each strand starts 3 further out and 12 lower than the last: (38, -30), (41, -18),
            // (44, -6).
            strand.moveTo(side * (38 + i * 3), -30 + i * 12);
            strand.quadTo(side * (44 + i * 2), -24 + i * 12, side * (42 + i * 2), -16 + i * 12);
            p.drawPath(strand);
        }
    }
}

void head(QPainter &p)
{
    p.setPen(line(skinShade, 1.2));
    p.setBrush(skin);
    // The ears come before the face, which covers their inner part: they span x 30 to 44, and the
    // face reaches about 35 at that height.
    for (int side : {-1, 1})
        p.drawEllipse(QPointF(side * 37, 4), 7, 12); // ears
    p.drawEllipse(QPointF(0, -4), 36, 46);

    // The light on the bald crown.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd8, 0xbc, 0xa6));
    p.drawEllipse(QPointF(-8, -38), 13, 6);
}

void wrinkles(QPainter &p, double lift)
{
    p.setPen(line(skinShade, 1.1));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        // A lift moves the creases up: the calm ones sit at y -33, -28 and -23, and a lift of 4
        // makes that -37, -32 and -27.
        const double y = -33 + i * 5 - lift;
        QPainterPath crease;
        crease.moveTo(-16 + i * 2, y + 1.5);
        crease.quadTo(0, y - 2, 16 - i * 2, y + 1.5);
        p.drawPath(crease);
    }
}

// `lift` raises the whole brow; `tilt` lowers the end by the nose and raises the outer one by the
// same amount. With lift -2 and tilt 3 the inner end is at y -9 and the outer at -15, a frown.
void eyebrow(QPainter &p, int side, double lift, double tilt)
{
    QPainterPath brow;
    brow.moveTo(side * 6, -14 - lift + tilt);
    brow.quadTo(side * 14, -20 - lift, side * 24, -14 - lift - tilt);
    p.setPen(line(hairShade, 5.5));
    p.drawPath(brow);
    p.setPen(line(hair, 3.5));
    p.drawPath(brow);
}

void eye(QPainter &p, int side, bool shut)
{
    const QPointF centre(side * 14, -4);
    if (shut) {
        // A sideways V with its point to the right. These offsets are not multiplied by `side`;
        // scholar() shuts only the eye on the right.
        QPainterPath squeeze;
        squeeze.moveTo(centre + QPointF(-6, -2));
        squeeze.lineTo(centre + QPointF(5, 0));
        squeeze.lineTo(centre + QPointF(-6, 2.5));
        p.setPen(line(ink, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(squeeze);
        return;
    }
    p.setPen(line(skinShade, 0.8));
    p.setBrush(QColor(0xf2, 0xf0, 0xea));
    p.drawEllipse(centre, 5.5, 3.4);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The pupil sits half a unit towards the nose.
    p.drawEllipse(centre + QPointF(side * -0.5, 0.3), 2.4, 2.4);
}

void glasses(QPainter &p, double tilt)
{
    p.save();
    // Moves the origin to the eye line first, so that the tilt turns the glasses about the bridge.
    // A negative angle lifts the right lens: -7 degrees raises its centre by about 1.7.
    p.translate(0, -4);
    p.rotate(tilt);
    p.setPen(line(ink, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(-14, 0), 10, 9);
    p.drawEllipse(QPointF(14, 0), 10, 9);
    QPainterPath bridge;
    bridge.moveTo(-4, -1);
    bridge.quadTo(0, -4, 4, -1);
    p.drawPath(bridge);
    p.drawLine(QPointF(-24, -1), QPointF(-35, -3));
    p.drawLine(QPointF(24, -1), QPointF(35, -3));
    p.restore();
}

void nose(QPainter &p)
{
    QPainterPath shape;
    // The path is left open at the top, so the fill closes it but no outline is drawn across the
    // bridge of the nose.
    shape.moveTo(-2, -2);
    shape.cubicTo(-4, 6, -9, 12, -6, 15);
    shape.quadTo(0, 18, 6, 15);
    shape.cubicTo(8, 12, 3, 6, 2, -2);
    p.setPen(line(skinShade, 1.2));
    p.setBrush(QColor(0xc4, 0x9e, 0x84));
    p.drawPath(shape);
}

void beard(QPainter &p, Mood mood)
{
    // The beard hangs from the cheeks to well below the chin.
    QPainterPath shape;
    shape.moveTo(-35, 2);
    shape.cubicTo(-38, 40, -22, 78, 0, 84);
    shape.cubicTo(22, 78, 38, 40, 35, 2);
    shape.cubicTo(30, 18, 22, 22, 0, 22);
    shape.cubicTo(-22, 22, -30, 18, -35, 2);
    p.setPen(line(hairShade, 1.2));
    p.setBrush(hair);
    p.drawPath(shape);

    p.setPen(line(hairShade, 0.9));
    p.setBrush(Qt::NoBrush);
    for (int i = -3; i <= 3; ++i) {
        QPainterPath strand;
        strand.moveTo(i * 7, 34 + (i * i) * 0.4);
        // The outer strands start lower and end higher to stay inside the rounded beard: the
        // middle one runs from y 34 to 70, the outermost from 37.6 to 58.
        strand.quadTo(i * 8.5, 54, i * 6, 70 - std::abs(i) * 4);
        p.drawPath(strand);
    }

    if (mood == Mood::Calm) {
        QPainterPath mouth;
        mouth.moveTo(-8, 27);
        mouth.quadTo(0, 30, 8, 27);
        // Only the pen changes; the empty brush set for the strands still holds, so the mouth
        // stays a plain line.
        p.setPen(line(QColor(0x6a, 0x3c, 0x34), 1.6));
        p.drawPath(mouth);
    } else {
        // Mouth open and crooked, tongue out over the beard.
        QPainterPath mouth;
        mouth.moveTo(-11, 25);
        mouth.quadTo(0, 21, 12, 27);
        mouth.quadTo(2, 38, -11, 25);
        p.setPen(line(ink, 1.2));
        p.setBrush(QColor(0x3a, 0x1c, 0x1c));
        p.drawPath(mouth);
        QPainterPath tongue;
        tongue.moveTo(-6, 28);
        tongue.cubicTo(-9, 44, 9, 48, 7, 29);
        tongue.closeSubpath();
        p.setBrush(QColor(0xd4, 0x6a, 0x78));
        p.drawPath(tongue);
        p.setPen(line(QColor(0x9c, 0x40, 0x50), 1.0));
        // The groove stops at y 40, just short of the tongue's tip at about 41.7.
        p.drawLine(QPointF(0.5, 31), QPointF(0.5, 40));
    }

    // Moustache over the mouth, drooping at the ends.
    QPainterPath moustache;
    moustache.moveTo(0, 16);
    moustache.cubicTo(-10, 13, -22, 18, -24, 30);
    moustache.cubicTo(-16, 24, -8, 24, 0, 22);
    moustache.cubicTo(8, 24, 16, 24, 24, 30);
    moustache.cubicTo(22, 18, 10, 13, 0, 16);
    p.setPen(line(hairShade, 1.0));
    p.setBrush(hair);
    if (mood == Mood::Grimace) {
        p.save();
        p.translate(0, -3);
        // The pivot is well above the moustache, so turning it also shifts it to the right: its
        // right tip goes from (24, 30) to about (27, 24.3).
        p.rotate(-6);
        p.drawPath(moustache);
        p.restore();
    } else {
        p.drawPath(moustache);
    }
}

// Paints from back to front, so the order of the calls decides what hides what: the head covers
// the roots of the hair, the glasses lie over eyes and brows, and the moustache covers the foot of
// the nose.
void scholar(QPainter &p, Mood mood)
{
    const bool grimace = mood == Mood::Grimace;
    body(p);
    hairFringe(p);
    head(p);
    wrinkles(p, grimace ? 4 : 0);
    eye(p, -1, false);
    eye(p, 1, grimace);
    eyebrow(p, -1, grimace ? 7 : 0, grimace ? -3 : 0);
    eyebrow(p, 1, grimace ? -2 : 0, grimace ? 3 : 0);
    glasses(p, grimace ? -7 : 0);
    nose(p);
    beard(p, mood);
}

// The scholar on a studio backdrop, head centre at `centre`, enlarged `zoom` times.
QImage photograph(QSize size, QPointF centre, double zoom, Mood mood, int scale)
{
    QImage image = filled(size * scale, 0x000000);
    composite(image,
              vectorLayer(size,
                          [&](QPainter &p) {
                              QLinearGradient backdrop(0, 0, 0, size.height());
                              backdrop.setColorAt(0, QColor(0xc8, 0xc8, 0xc8));
                              backdrop.setColorAt(1, QColor(0x80, 0x80, 0x80));
                              // The backdrop is filled before the painter is moved and zoomed,
                              // since it is measured in picture units.
                              p.fillRect(QRectF(0, 0, size.width(), size.height()), backdrop);
                              // Moving before scaling keeps `centre` in picture units. In the
                              // portrait the chin at (0, 42) lands at (100, 86 + 42 * 1.2), about
                              // (100, 136).
                              p.translate(centre);
                              p.scale(zoom, zoom);
                              scholar(p, mood);
                          },
                          scale),
              {0, 0});
    return toGrey(image);
}

} // namespace

QImage drawPortrait(int scale)
{
    // At this zoom the view reaches down to about y 91 in face units, so the beard's tip at 84 is
    // still in the picture.
    return photograph({200, 195}, {100, 86}, 1.2, Mood::Calm, scale);
}

QImage drawGrimace(int scale)
{
    // The tighter frame ends at about y 73 in face units and cuts off the beard's tip; sideways it
    // reaches about 52, just enough for the hair.
    return photograph({96, 123}, {48, 56}, 0.92, Mood::Grimace, scale);
}

} // namespace kveldor::draw

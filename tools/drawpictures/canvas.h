// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing helpers for the picture generator: supersampled layers, emoji glyphs, fonts, compositing.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

namespace kveldor::draw {

// Every layer is drawn at this many times its final size and averaged down, which gives
// smooth edges without depending on how the painter antialiases at small sizes.
constexpr int supersample = 4;

// A transparent layer of `size` x `scale` pixels. `paint` draws in 1x picture coordinates
// (0 .. size) on a painter that is already scaled up by `scale` x `supersample` and antialiased,
// so one drawing serves both the 1x and the 2x picture. Premultiplied ARGB32.
QImage vectorLayer(QSize size, const std::function<void(QPainter &)> &paint, int scale = 1);

// `emoji` from the Noto Color Emoji font, drawn at the font's own bitmap size (so the painter
// never scales a glyph), cropped to its visible part and fitted into a `size` x `size` square,
// centred, aspect kept. With `keepTop` below 1 (0 < keepTop <= 1) only that top fraction of the
// visible part is kept, e.g. a head without the shoulders below it. Premultiplied ARGB32.
QImage emojiLayer(const QString &emoji, int size, double keepTop = 1);

// Area-averaging resampler for premultiplied ARGB32 images; deterministic arithmetic of our
// own, independent of the painter's smooth-scaling code paths.
QImage resample(const QImage &source, QSize target);

// Draws premultiplied `layer` over `target` (premultiplied ARGB32) with its top-left at `at`.
void composite(QImage &target, const QImage &layer, QPoint at);

// A new opaque premultiplied ARGB32 image filled with `rgb`.
QImage filled(QSize size, QRgb rgb);

// Each pixel replaced by its grey level (r = g = b), for the black-and-white pictures.
QImage toGrey(const QImage &image);

// A font the pictures are drawn with, by its family and style as fontconfig names them, and the
// Debian package that installs it.
struct FontFile
{
    const char *family;
    const char *style;
    const char *package;
};

// The file of an installed font, as fontconfig lists it (fc-list); empty when none is installed.
QString fontFilePath(const FontFile &file);

// The font files the generator needs that are not installed, each named with the package to
// install; empty when all are there. Drawing stops the program on a missing font, so a caller
// that must report instead (a test) asks this first.
QStringList missingFonts();

// The two fonts the pictures use, loaded from their files in the Debian packages rather than
// looked up by name, with hinting and antialiasing fixed so the output does not depend on the
// user's font configuration. Stops the program if a font file is missing.
QFont textFont(int pixelSize, bool bold);        // Liberation Sans (fonts-liberation2)
QFont condensedFont(int pixelSize, int stretch); // Liberation Sans Bold, narrowed to `stretch` %

} // namespace kveldor::draw

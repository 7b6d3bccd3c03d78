// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Everything the picture generator produces, as bytes in memory with the path each belongs at.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace kveldor::draw {

struct OutputFile
{
    QString path; // relative to the repository root, e.g. "assets/pictures/item01.jpg"
    QByteArray bytes;
};

// Draws and encodes all built-in pictures at 1x and at 2x (the "@2x" files), the icon (.png,
// its 2x .png and .ico) and the contact sheet docs/pictures.png. The same machine setup gives
// the same bytes every time.
// Needs a QGuiApplication (for fonts).
std::vector<OutputFile> generateAll();

// The pictures as the program shows them (decoded from their JPEG files) at one scale.
struct PictureSet
{
    std::vector<QImage> items; // 25, in palette order
    QImage blank;
    QImage portrait;
    QImage grimace;
    QImage icon;
};
// The sheet shows both sets pixel for pixel, the 1x set above the 2x set.
struct SheetPictures
{
    PictureSet normal;
    PictureSet doubled;
};
QImage contactSheet(const SheetPictures &pictures);

} // namespace kveldor::draw

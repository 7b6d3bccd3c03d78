// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program icon: 32 x 32 pixel art in the 16 standard colours, and its .ico file.
#include "items.h"

#include <QDataStream>
#include <QIODevice>
#include <QVector>

namespace kveldor::draw {
namespace {

// The 16-colour palette every system can show: the classic VGA colours.
const QVector<QRgb> &palette()
{
    static const QVector<QRgb> colours = {0xff000000, 0xff800000, 0xff008000, 0xff808000,
                                          0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
                                          0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
                                          0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
    return colours;
}

enum Colour : uchar
{
    Black = 0,
    Maroon = 1,
    Green = 2,
    Navy = 4,
    Silver = 7,
    Grey = 8,
    Red = 9,
    Lime = 10,
    Yellow = 11,
    Aqua = 14,
    White = 15,
};

// A question mark, '#' for a painted pixel.
const char *const question[] = {
    "..######..", //
    ".########.", //
    "###....###", //
    "##......##", //
    "........##", //
    ".......###", //
    "......###.", //
    ".....###..", //
    "....###...", //
    "....##....", //
    "....##....", //
    "..........", //
    "....##....", //
    "....##....", //
};

} // namespace

QImage drawIcon()
{
    QImage icon(32, 32, QImage::Format_Indexed8);
    icon.setColorTable(palette());
    icon.fill(Navy);

    // Silver frame.
    for (int i = 0; i < 32; ++i) {
        icon.setPixel(i, 0, Silver);
        icon.setPixel(i, 31, Silver);
        icon.setPixel(0, i, Silver);
        icon.setPixel(31, i, Silver);
    }

    // The puzzle's question.
    for (int row = 0; row < 14; ++row)
        for (int col = 0; col < 10; ++col)
            if (question[row][col] == '#')
                icon.setPixel(11 + col, 3 + row, Yellow);

    // The five houses in a row on green ground.
    const uchar walls[5] = {White, Aqua, Yellow, Lime, Red};
    for (int x = 1; x < 31; ++x)
        icon.setPixel(x, 30, Green);
    for (int k = 0; k < 5; ++k) {
        const int left = 2 + 6 * k;
        for (int y = 24; y < 30; ++y)
            for (int x = left; x < left + 5; ++x)
                icon.setPixel(x, y, walls[k]);
        for (int x = left; x < left + 5; ++x)
            icon.setPixel(x, 23, Maroon);
        for (int x = left + 1; x < left + 4; ++x)
            icon.setPixel(x, 22, Maroon);
        icon.setPixel(left + 2, 21, Maroon);
        icon.setPixel(left + 2, 28, Black); // door
        icon.setPixel(left + 2, 29, Black);
        icon.setPixel(left + 1, 25, Grey); // windows
        icon.setPixel(left + 3, 25, Grey);
    }
    return icon;
}

QImage doubledIcon(const QImage &icon)
{
    QImage doubled(icon.size() * 2, QImage::Format_Indexed8);
    doubled.setColorTable(icon.colorTable());
    for (int y = 0; y < doubled.height(); ++y)
        for (int x = 0; x < doubled.width(); ++x)
            doubled.setPixel(x, y, uint(icon.pixelIndex(x / 2, y / 2)));
    return doubled;
}

QByteArray icoFile(const QImage &icon)
{
    // One image: a BITMAPINFOHEADER, the palette, the 4-bit colour rows and the 1-bit mask
    // rows, both bottom-up; the bitmap's height counts both halves. The mask is all zero: the
    // icon is opaque.
    const int side = 32;
    const quint32 colourBytes = side * side / 2;
    const quint32 maskBytes = side * side / 8;
    const quint32 headerBytes = 40 + 16 * 4;

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(1);                  // icon directory
    out << quint8(side) << quint8(side) << quint8(16) << quint8(0); // its one entry
    out << quint16(1) << quint16(4) << quint32(headerBytes + colourBytes + maskBytes)
        << quint32(6 + 16);
    out << quint32(40) << qint32(side) << qint32(2 * side) << quint16(1) << quint16(4) << quint32(0)
        << quint32(colourBytes + maskBytes) << qint32(0) << qint32(0) << quint32(16) << quint32(0);
    for (QRgb c : palette())
        out << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    for (int y = side - 1; y >= 0; --y) {
        const uchar *line = icon.constScanLine(y);
        for (int x = 0; x < side; x += 2)
            out << quint8((line[x] << 4) | line[x + 1]);
    }
    for (quint32 i = 0; i < maskBytes; ++i)
        out << quint8(0);
    return bytes;
}

} // namespace kveldor::draw

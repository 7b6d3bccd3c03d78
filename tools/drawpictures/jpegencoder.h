// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// JPEG encoding of the generated pictures through libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>

namespace kveldor::draw {

// How the colour planes (Cb, Cr) are stored.
enum class Chroma
{
    Full, // at the picture's resolution: coloured edges stay sharp
    Half, // at half the resolution each way (4:2:0), for grey pictures whose colour planes are
          // flat: the decoder has a quarter of the colour work and the pixels come out the same
};

// Encodes the opaque `image` as a three-component YCbCr JPEG, progressive or baseline
// (sequential, optimised Huffman tables), with libjpeg's accurate integer DCT so the bytes do
// not vary between runs or machines.
QByteArray encodeJpeg(const QImage &image, bool progressive, Chroma chroma, int quality);

} // namespace kveldor::draw

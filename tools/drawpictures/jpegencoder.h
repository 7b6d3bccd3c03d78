// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// JPEG encoding of the generated pictures through libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>

namespace kveldor::draw {

// Encodes the opaque `image` as a three-component (YCbCr, no chroma subsampling) JPEG,
// progressive or baseline, with libjpeg's accurate integer DCT so the bytes do not vary
// between runs or machines.
QByteArray encodeJpeg(const QImage &image, bool progressive, int quality);

} // namespace kveldor::draw

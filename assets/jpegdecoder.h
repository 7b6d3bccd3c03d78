// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Decodes JPEG bytes held in memory into a QImage through libjpeg, reporting errors instead of
// exiting.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kveldor::jpeg {

// The outcome of one decode. On success `error` is empty and `image` holds the picture in
// QImage::Format_RGB32; on failure `image` is null and `error` carries libjpeg's message.
struct Decoded
{
    QImage image;
    QString error;
    // Colour components in the file (1 grey, 3 YCbCr or RGB, 4 CMYK); 0 if the header was
    // unreadable.
    int components = 0;
    // Whether the file is progressive (SOF2) rather than sequential; read from the header.
    bool progressive = false;

    bool ok() const { return error.isEmpty(); }
};

// The largest picture decode() takes, in pixels (64 MiB as Format_RGB32).
constexpr quint64 kMaxPixels = 4096 * 4096;

// Decodes a whole JPEG file. Corrupt or truncated data is an error, never a partly grey picture:
// libjpeg's warnings end the decode as its errors do. A picture of more than kMaxPixels is an
// error too, found from the header before memory is taken for it.
Decoded decode(const QByteArray &bytes);

} // namespace kveldor::jpeg

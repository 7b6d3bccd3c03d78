// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the JPEG decoder: any bytes either decode to a picture or come back as an
// error with a message. A crash, a sanitizer report, an exit() from libjpeg or a hang is a fault.
#include "jpegdecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const kveldor::jpeg::Decoded decoded = kveldor::jpeg::decode(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    // Exactly one of the two: a picture, or an error that says what went wrong.
    if (decoded.ok() == decoded.image.isNull())
        std::abort();
    if (decoded.ok() && decoded.image.format() != QImage::Format_RGB32)
        std::abort();
    return 0;
}

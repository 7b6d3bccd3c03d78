// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// libjpeg decompression from memory with an error manager that neither exits nor unwinds C++
// frames.
#include "jpegdecoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace kveldor::jpeg {
namespace {

// libjpeg calls error_exit on a fatal error and expects it never to return. Ours formats the
// message and jumps back to the setjmp of the step that is running. Each step below is a plain
// function that owns no object with a destructor, and libjpeg is C, so the jump skips no
// destructor: everything with one lives in decode(), which only calls the steps.
struct ErrorManager
{
    jpeg_error_mgr base; // first member: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void failWithMessage(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    cinfo->err->format_message(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// On damaged data libjpeg warns and carries on, filling what it could not read with grey, and
// the default handler prints the warning to stderr. A half-grey picture must not pass for a
// good one, so a warning (level < 0) fails the decode; trace messages (level >= 0) are dropped.
void onMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        failWithMessage(cinfo);
}

// The steps. Each returns false after libjpeg failed; the message is then in err->message.

bool createDecompressor(jpeg_decompress_struct *cinfo, ErrorManager *err)
{
    if (setjmp(err->jump))
        return false;
    jpeg_create_decompress(cinfo);
    return true;
}

bool readHeader(jpeg_decompress_struct *cinfo, ErrorManager *err, const unsigned char *data,
                unsigned long size)
{
    if (setjmp(err->jump))
        return false;
    jpeg_mem_src(cinfo, data, size);
    jpeg_read_header(cinfo, TRUE);
    return true;
}

bool startDecompress(jpeg_decompress_struct *cinfo, ErrorManager *err)
{
    if (setjmp(err->jump))
        return false;
        // Four bytes per pixel in the byte order of QImage::Format_RGB32; libjpeg-turbo sets the
        // fourth byte to 0xFF.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    cinfo->out_color_space = JCS_EXT_BGRX;
#else
    cinfo->out_color_space = JCS_EXT_XRGB;
#endif
    // Colour planes stored at half resolution are widened by repeating each sample, in the same
    // pass as the colour conversion, instead of by smoothing between samples. The built-in files
    // halve only the flat colour planes of grey pictures, where both give the same pixels.
    cinfo->do_fancy_upsampling = FALSE;
    jpeg_start_decompress(cinfo);
    return true;
}

bool readPixels(jpeg_decompress_struct *cinfo, ErrorManager *err, unsigned char *pixels,
                std::ptrdiff_t stride)
{
    if (setjmp(err->jump))
        return false;
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = pixels + std::ptrdiff_t(cinfo->output_scanline) * stride;
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

} // namespace

Decoded decode(const QByteArray &bytes)
{
    Decoded result;
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = failWithMessage;
    err.base.emit_message = onMessage;

    if (!createDecompressor(&cinfo, &err)) {
        result.error = QStringLiteral("JPEG decoder could not start: %1")
                           .arg(QString::fromLocal8Bit(err.message));
        return result;
    }

    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    bool ok = readHeader(&cinfo, &err, data, static_cast<unsigned long>(bytes.size()));
    if (ok) {
        result.components = cinfo.num_components;
        result.progressive = cinfo.progressive_mode != FALSE;
        // A header may claim up to 65535 x 65535 pixels: 16 GiB for the picture alone, and as
        // much again for libjpeg's buffers of a progressive file. Refuse it before any of that
        // memory is asked for.
        if (quint64(cinfo.image_width) * cinfo.image_height > kMaxPixels) {
            qsnprintf(err.message, sizeof err.message,
                      "a %u x %u picture is larger than %llu pixels", cinfo.image_width,
                      cinfo.image_height, static_cast<unsigned long long>(kMaxPixels));
            ok = false;
        }
    }
    if (ok)
        ok = startDecompress(&cinfo, &err);
    if (ok) {
        QImage image(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
        if (image.isNull()) {
            qsnprintf(err.message, sizeof err.message, "no memory for a %u x %u picture",
                      cinfo.output_width, cinfo.output_height);
            ok = false;
        } else {
            ok = readPixels(&cinfo, &err, image.bits(), image.bytesPerLine());
            if (ok)
                result.image = image;
        }
    }
    if (!ok)
        result.error = QStringLiteral("JPEG data cannot be decoded: %1")
                           .arg(QString::fromLocal8Bit(err.message));

    jpeg_destroy_decompress(&cinfo);
    return result;
}

} // namespace kveldor::jpeg

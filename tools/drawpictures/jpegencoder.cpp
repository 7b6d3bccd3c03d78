// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// JPEG encoding of the generated pictures through libjpeg, into memory.
#include "jpegencoder.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace kveldor::draw {
namespace {

// Encoding our own in-memory pictures fails only on a programming error or no memory; the
// generator cannot continue either way, so report libjpeg's message and stop.
void stopOnError(j_common_ptr cinfo)
{
    char message[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, message);
    qFatal("JPEG encoding failed: %s", message);
}

} // namespace

QByteArray encodeJpeg(const QImage &image, bool progressive, Chroma chroma, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    err.error_exit = stopOnError;
    jpeg_create_compress(&cinfo);

    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.optimize_coding = TRUE;
    // Luma's sampling factor relative to the chroma planes' 1.
    const int lumaSampling = chroma == Chroma::Half ? 2 : 1;
    for (int c = 0; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = c == 0 ? lumaSampling : 1;
        cinfo.comp_info[c].v_samp_factor = c == 0 ? lumaSampling : 1;
    }
    if (progressive)
        jpeg_simple_progression(&cinfo);

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

} // namespace kveldor::draw

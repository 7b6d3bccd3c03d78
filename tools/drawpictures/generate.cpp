// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws, encodes and collects every generated file: the built-in JPEGs, the icon, the contact
// sheet.
#include "generate.h"

#include "items.h"
#include "jpegdecoder.h"
#include "jpegencoder.h"

#include <QBuffer>

namespace kveldor::draw {
namespace {

constexpr int quality = 92;

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        qFatal("PNG encoding failed");
    return bytes;
}

// The picture as the program will see it: our JPEG bytes back through our decoder.
QImage shown(const QByteArray &jpeg)
{
    const jpeg::Decoded decoded = jpeg::decode(jpeg);
    if (!decoded.ok())
        qFatal("%s", qPrintable(decoded.error));
    return decoded.image;
}

// The pictures at one scale: "item01.jpg" at 1x, "item01@2x.jpg" at 2x. The 1x items are
// progressive JPEGs as designed; everything else is baseline. The 2x items are baseline because
// libjpeg-turbo decodes progressive scans without SIMD: the 2x set, four times the pixels, took
// 4.2 ms to decode in progressive form against 1.7 ms for the 1x set. Both forms decode to the
// same pixels.
PictureSet drawPictures(int scale, std::vector<OutputFile> &files)
{
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    PictureSet set;
    auto encode = [&](const QString &name, const QImage &image, bool progressive, Chroma chroma) {
        const QByteArray bytes = encodeJpeg(image, progressive, chroma, quality);
        files.push_back({QStringLiteral("assets/pictures/%1%2.jpg").arg(name, suffix), bytes});
        return shown(bytes);
    };
    for (int slot = 1; slot <= 25; ++slot)
        set.items.push_back(encode(QStringLiteral("item%1").arg(slot, 2, 10, QLatin1Char('0')),
                                   drawItem(slot, scale), scale == 1, Chroma::Full));
    set.blank = encode(QStringLiteral("blank"), drawBlank(scale), false, Chroma::Half);
    set.portrait = encode(QStringLiteral("portrait"), drawPortrait(scale), false, Chroma::Half);
    set.grimace = encode(QStringLiteral("grimace"), drawGrimace(scale), false, Chroma::Half);
    return set;
}

} // namespace

std::vector<OutputFile> generateAll()
{
    std::vector<OutputFile> files;
    SheetPictures sheet;
    sheet.normal = drawPictures(1, files);
    sheet.doubled = drawPictures(2, files);

    const QImage icon = drawIcon();
    const QImage icon2x = doubledIcon(icon);
    files.push_back({QStringLiteral("assets/kveldor.png"), png(icon)});
    files.push_back({QStringLiteral("assets/kveldor@2x.png"), png(icon2x)});
    files.push_back({QStringLiteral("assets/kveldor.ico"), icoFile(icon)});
    sheet.normal.icon = icon;
    sheet.doubled.icon = icon2x;

    files.push_back({QStringLiteral("docs/pictures.png"), png(contactSheet(sheet))});
    return files;
}

} // namespace kveldor::draw

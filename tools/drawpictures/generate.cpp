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

} // namespace

std::vector<OutputFile> generateAll()
{
    std::vector<OutputFile> files;
    SheetPictures sheet;

    for (int slot = 1; slot <= 25; ++slot) {
        const QByteArray bytes = encodeJpeg(drawItem(slot), true, quality);
        files.push_back(
            {QStringLiteral("assets/pictures/item%1.jpg").arg(slot, 2, 10, QLatin1Char('0')),
             bytes});
        sheet.items.push_back(shown(bytes));
    }
    auto baseline = [&](const QString &name, const QImage &image) {
        const QByteArray bytes = encodeJpeg(image, false, quality);
        files.push_back({QStringLiteral("assets/pictures/%1.jpg").arg(name), bytes});
        return shown(bytes);
    };
    sheet.blank = baseline(QStringLiteral("blank"), drawBlank());
    sheet.portrait = baseline(QStringLiteral("portrait"), drawPortrait());
    sheet.grimace = baseline(QStringLiteral("grimace"), drawGrimace());

    const QImage icon = drawIcon();
    files.push_back({QStringLiteral("assets/kveldor.png"), png(icon)});
    files.push_back({QStringLiteral("assets/kveldor.ico"), icoFile(icon)});
    sheet.icon = icon;

    files.push_back({QStringLiteral("docs/pictures.png"), png(contactSheet(sheet))});
    return files;
}

} // namespace kveldor::draw

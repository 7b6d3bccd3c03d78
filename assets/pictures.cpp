// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The built-in pictures: reads the embedded JPEG files and decodes each once, on first use.
#include "pictures.h"

#include "jpegdecoder.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QString>

#include <array>

namespace kveldor::pictures {
namespace {

constexpr int itemCount = 25;

// A built-in picture that is missing or does not decode means the program was built wrong;
// there is nothing sensible to show instead, so stop with the decoder's message.
QImage load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Built-in picture %s is missing", qPrintable(path));
    const jpeg::Decoded decoded = jpeg::decode(file.readAll());
    if (!decoded.ok())
        qFatal("Built-in picture %s: %s", qPrintable(path), qPrintable(decoded.error));
    return decoded.image;
}

// ":/pictures/<name>.jpg" at 1x, ":/pictures/<name>@2x.jpg" at 2x, where it takes a device
// pixel ratio of 2.
QImage loadAt(const QString &name, bool doubled)
{
    if (!doubled)
        return load(QStringLiteral(":/pictures/%1.jpg").arg(name));
    QImage image = load(QStringLiteral(":/pictures/%1@2x.jpg").arg(name));
    image.setDevicePixelRatio(2);
    return image;
}

// One picture at both scales, each decoded on its first use.
template <const char *name> const QImage &picture(int scale)
{
    if (scale > 1) {
        static const QImage doubled = loadAt(QLatin1String(name), true);
        return doubled;
    }
    static const QImage normal = loadAt(QLatin1String(name), false);
    return normal;
}

constexpr char blankName[] = "blank";
constexpr char portraitName[] = "portrait";
constexpr char grimaceName[] = "grimace";

using Items = std::array<QImage, itemCount>;

Items loadItems(bool doubled)
{
    Items all;
    for (int i = 0; i < itemCount; ++i)
        all[std::size_t(i)] =
            loadAt(QStringLiteral("item%1").arg(i + 1, 2, 10, QLatin1Char('0')), doubled);
    return all;
}

} // namespace

int scaleFor(qreal devicePixelRatio)
{
    return devicePixelRatio > 1 ? 2 : 1;
}

int displayScale()
{
    return qGuiApp ? scaleFor(qGuiApp->devicePixelRatio()) : 1;
}

const QImage &item(int slot, int scale)
{
    static const QImage none;
    if (slot < 1 || slot > itemCount)
        return none;
    if (scale > 1) {
        static const Items doubled = loadItems(true);
        return doubled[std::size_t(slot - 1)];
    }
    static const Items normal = loadItems(false);
    return normal[std::size_t(slot - 1)];
}

const QImage &blank(int scale)
{
    return picture<blankName>(scale);
}

const QImage &portrait(int scale)
{
    return picture<portraitName>(scale);
}

const QImage &grimace(int scale)
{
    return picture<grimaceName>(scale);
}

QIcon appIcon()
{
    // Both sizes, whatever this run's screens: the window system picks from them for title bars
    // and task bars. The reader marks a "@2x" file as 2x; here it is simply the 64-pixel size.
    QIcon icon;
    for (const QString &path :
         {QStringLiteral(":/icons/kveldor.png"), QStringLiteral(":/icons/kveldor@2x.png")}) {
        // Read as PNG by name: told nothing, the reader would load every image-format plugin
        // installed (GIF, ICO, JPEG, ...) to sniff the file, at a cost in start-up and memory.
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        image.setDevicePixelRatio(1);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace kveldor::pictures

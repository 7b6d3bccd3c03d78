// The built-in pictures: reads the embedded JPEG files and decodes each once, on first use.
#include "pictures.h"

#include "jpegdecoder.h"

#include <QFile>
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

} // namespace

const QImage &item(int slot)
{
    static const std::array<QImage, itemCount> items = [] {
        std::array<QImage, itemCount> all;
        for (int i = 0; i < itemCount; ++i)
            all[std::size_t(i)] =
                load(QStringLiteral(":/pictures/item%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0')));
        return all;
    }();
    static const QImage none;
    if (slot < 1 || slot > itemCount)
        return none;
    return items[std::size_t(slot - 1)];
}

const QImage &blank()
{
    static const QImage picture = load(QStringLiteral(":/pictures/blank.jpg"));
    return picture;
}

const QImage &portrait()
{
    static const QImage picture = load(QStringLiteral(":/pictures/portrait.jpg"));
    return picture;
}

const QImage &grimace()
{
    static const QImage picture = load(QStringLiteral(":/pictures/grimace.jpg"));
    return picture;
}

QIcon appIcon()
{
    return QIcon(QStringLiteral(":/icons/kveldor.png"));
}

} // namespace kveldor::pictures

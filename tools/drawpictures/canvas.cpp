// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Supersampled layers, emoji glyphs, area resampling and compositing for the picture generator.
#include "canvas.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kveldor::draw {
namespace {

// Turns paint callbacks and emoji strings into premultiplied ARGB32 images, and finds and loads
// the fonts used for them. Drawings and glyphs are first painted on a larger transparent bitmap,
// then reduced by resample and laid over a background with composite. Both work directly on
// premultiplied channels, so colour values must not exceed alpha. Font lookups go through fc-list
// to a file, which is registered with Qt once per process on first use. A font that cannot be
// loaded ends the program, while missingFonts only reports what the lookup does not find.
const FontFile emojiFontFile{"Noto Color Emoji", "Regular", "fonts-noto-color-emoji"};
// Liberation 2 is fonts-liberation2 on Debian 12 (whose fonts-liberation is the older 1.07) and
// fonts-liberation from Debian 13 on.
const char liberationPackages[] = "fonts-liberation2 on Debian 12, fonts-liberation from 13 on";
const FontFile sansFontFile{"Liberation Sans", "Regular", liberationPackages};
const FontFile sansBoldFontFile{"Liberation Sans", "Bold", liberationPackages};

// The pixel size of the bitmaps stored in Noto Color Emoji; asking for exactly this size means
// the glyph is copied, not scaled, when it is drawn.
constexpr int emojiStrikeSize = 109;

QString fontName(const FontFile &file)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(file.family),
                                       QString::fromLatin1(file.style));
}

QString loadFontFile(const FontFile &file)
{
    const QString path = fontFilePath(file);
    // An empty path leaves the id at -1, which is also what addApplicationFont returns on failure,
    // so one test below covers both a font that is not installed and a file Qt cannot read.
    const int id = path.isEmpty() ? -1 : QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty())
        qFatal("Cannot load the font %s from \"%s\" (Debian package %s)",
               qPrintable(fontName(file)), qPrintable(path), file.package);
    // The name Qt registered is returned, not the one in FontFile, because exactFont compares
    // against Qt's name.
    return families.first();
}

QFont exactFont(const QString &family, int pixelSize, bool bold, QFont::HintingPreference hinting)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(hinting);
    // Without NoFontMerging, Qt would fill in characters the font lacks from some other installed
    // font.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias |
                                               QFont::NoFontMerging));
    // QFont accepts an unknown family and quietly substitutes another; QFontInfo tells which one
    // was really matched.
    if (QFontInfo(font).family() != family)
        qFatal("Font %s is not available", qPrintable(family));
    return font;
}

const QString &emojiFamily()
{
    static const QString family = loadFontFile(emojiFontFile);
    return family;
}

const QString &sansFamily()
{
    // The bold file is loaded only to register it under the shared family name, so that setBold in
    // exactFont can find a real bold face. The static runs this once, on the first call.
    static const QString family = [] {
        loadFontFile(sansBoldFontFile);
        return loadFontFile(sansFontFile);
    }();
    return family;
}

// One output pixel's share of the input pixels along one axis.
struct Span
{
    // Input index that weights[0] belongs to; weights[k] belongs to first + k.
    int first = 0;
    std::vector<double> weights;
};

// Output pixel i covers the input interval from i * step to (i + 1) * step, and each input pixel
// weighs in by its overlap with it. From 5 to 2 the step is 2.5: output 0 takes pixels 0, 1, 2
// with 0.4, 0.4, 0.2, and output 1 takes pixels 2, 3, 4 with 0.2, 0.4, 0.4. The weights add up to
// 1 apart from rounding, so a flat area keeps its value.
std::vector<Span> spans(int from, int to)
{
    std::vector<Span> result(static_cast<std::size_t>(to));
    const double step = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * step;
        const double end = begin + step;
        Span &span = result[std::size_t(i)];
        span.first = int(std::floor(begin));
        // The test against `from` matters for the last output pixel: rounding can put `end`
        // slightly above `from`, and one more step would make resample read past the row.
        for (int k = span.first; k < end && k < from; ++k) {
            const double cover = std::min(end, double(k + 1)) - std::max(begin, double(k));
            span.weights.push_back(cover / step);
        }
    }
    return result;
}

// The smallest rectangle within `area` that holds every pixel of `image` that is not fully
// transparent; empty if there is none.
QRect visiblePart(const QImage &image, QRect area)
{
    // The bounds start inside out, so the first visible pixel sets all four; `right` still at -1
    // means none was found.
    int left = area.right() + 1, top = area.bottom() + 1, right = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Reading the row as QRgb requires a 32-bit format, and `area` must lie within the image.
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

QString fontFilePath(const FontFile &file)
{
    // fontconfig's own list of the installed fonts, asked for the family and style exactly (no
    // substitution, which fc-match would make). Where two versions are installed (Debian 12 can
    // have Liberation 1.07 beside 2.1), the newest is taken.
    QProcess list;
    list.start(QStringLiteral("fc-list"),
               {QStringLiteral("--format=%{fontversion} %{file}\\n"),
                QStringLiteral("%1:style=%2").arg(QString::fromLatin1(file.family),
                                                  QString::fromLatin1(file.style))});
    // A program that cannot be started, runs over 30 seconds or reports an error gives the same
    // empty path as a font that is not installed.
    if (!list.waitForFinished(30000) || list.exitStatus() != QProcess::NormalExit ||
        list.exitCode() != 0)
        return {};
    QString best;
    long long bestVersion = -1;
    for (const QString &line : QString::fromUtf8(list.readAllStandardOutput()).split(u'\n')) {
        // Only the first blank separates version from path, so paths containing blanks stay whole.
        // The empty piece after the last newline has no blank and is skipped.
        const qsizetype blank = line.indexOf(u' ');
        if (blank < 0)
            continue;
        const long long version = line.left(blank).toLongLong();
        const QString path = line.mid(blank + 1);
        // A version that is not a number reads as 0 and still beats the initial -1; of equal
        // versions the first listed wins.
        if (version > bestVersion && QFileInfo::exists(path)) {
            bestVersion = version;
            best = path;
        }
    }
    return best;
}

QStringList missingFonts()
{
    QStringList missing;
    for (const FontFile &file : {emojiFontFile, sansFontFile, sansBoldFontFile}) {
        if (fontFilePath(file).isEmpty())
            missing << QStringLiteral("%1 (fontconfig's fc-list finds none: install the Debian "
                                      "package %2)")
                           .arg(fontName(file), QString::fromLatin1(file.package));
    }
    return missing;
}

QImage filled(QSize size, QRgb rgb)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Forcing alpha to 255 lets callers pass plain 0xrrggbb values, and at full alpha the
    // premultiplied colour equals the plain one.
    image.fill(rgb | 0xff000000u);
    return image;
}

QImage resample(const QImage &source, QSize target)
{
    // Averaging needs premultiplied values; otherwise the hidden colour of transparent pixels
    // would bleed into the edges.
    const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::vector<Span> xs = spans(src.width(), target.width());
    const std::vector<Span> ys = spans(src.height(), target.height());

    // Horizontal pass into four planes of doubles, then vertical pass into the result.
    const auto w = std::size_t(target.width());
    // One row per source line, each target pixel holding alpha, red, green, blue. Keeping doubles
    // here means values are rounded only once, at the end.
    std::vector<double> rows(std::size_t(src.height()) * w * 4);
    for (int y = 0; y < src.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (std::size_t x = 0; x < w; ++x) {
            double sum[4] = {};
            const Span &span = xs[x];
            for (std::size_t k = 0; k < span.weights.size(); ++k) {
                const QRgb p = line[span.first + int(k)];
                const double wt = span.weights[k];
                sum[0] += wt * qAlpha(p);
                sum[1] += wt * qRed(p);
                sum[2] += wt * qGreen(p);
                sum[3] += wt * qBlue(p);
            }
            std::copy(sum, sum + 4, rows.begin() + std::ptrdiff_t((std::size_t(y) * w + x) * 4));
        }
    }
    QImage out(target, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < target.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        const Span &span = ys[std::size_t(y)];
        for (std::size_t x = 0; x < w; ++x) {
            double sum[4] = {};
            for (std::size_t k = 0; k < span.weights.size(); ++k) {
                const double *p = &rows[((std::size_t(span.first) + k) * w + x) * 4];
                for (int c = 0; c < 4; ++c)
                    sum[c] += span.weights[k] * p[c];
            }
            auto channel = [&](int c) { return std::clamp(int(std::lround(sum[c])), 0, 255); };
            const int a = channel(0);
            // Capping each colour at alpha keeps the pixel valid premultiplied, even if
            // floating-point error rounds a colour up where alpha rounds down.
            line[x] =
                qRgba(std::min(channel(1), a), std::min(channel(2), a), std::min(channel(3), a), a);
        }
    }
    return out;
}

QImage vectorLayer(QSize size, const std::function<void(QPainter &)> &paint, int scale)
{
    // For a size of 50 at scale 2 this is 400 pixels wide, reduced to 100 below, so each result
    // pixel is the plain mean of a 4 x 4 block.
    QImage big(size * (supersample * scale), QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        // The inner block ends the painter before the bitmap's pixels are read.
        QPainter painter(&big);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(supersample * scale, supersample * scale);
        paint(painter);
    }
    return resample(big, size * scale);
}

QImage emojiLayer(const QString &emoji, int size, double keepTop)
{
    const QFont font = exactFont(emojiFamily(), emojiStrikeSize, false, QFont::PreferNoHinting);
    // Twice the pixel size leaves a margin round the centred glyph, whose bitmap may be larger
    // than the nominal size.
    const int room = emojiStrikeSize * 2;
    QImage glyph(room, room, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        QPainter painter(&glyph);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, room, room), Qt::AlignCenter, emoji);
    }
    // Crop to the visible pixels, then to the top `keepTop` of them and what is visible there.
    QRect visibleRect = visiblePart(glyph, glyph.rect());
    // Stopping here also keeps the division by the longer side below from being by zero.
    if (visibleRect.isEmpty())
        qFatal("The emoji font has no picture for %s", qPrintable(emoji));
    if (keepTop < 1) {
        visibleRect.setHeight(std::max(1, int(std::lround(visibleRect.height() * keepTop))));
        // The top part may be narrower than the whole, so the sides are trimmed again. The first
        // crop's top row holds a visible pixel, hence this one cannot come out empty.
        visibleRect = visiblePart(glyph, visibleRect);
    }
    const QImage visible = glyph.copy(visibleRect);
    // The longer side becomes `size`: a 120 x 100 crop fitted to 46 gives 46 x 38, placed at (0,
    // 4).
    const double fit = double(size) / std::max(visible.width(), visible.height());
    const QSize scaled(std::max(1, int(std::lround(visible.width() * fit))),
                       std::max(1, int(std::lround(visible.height() * fit))));
    QImage layer(size, size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    composite(layer, resample(visible, scaled),
              QPoint((size - scaled.width()) / 2, (size - scaled.height()) / 2));
    return layer;
}

void composite(QImage &target, const QImage &layer, QPoint at)
{
    for (int y = 0; y < layer.height(); ++y) {
        const int ty = y + at.y();
        // Parts of the layer outside the target are skipped, so `at` may be negative or let the
        // layer overhang.
        if (ty < 0 || ty >= target.height())
            continue;
        const auto *src = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(target.scanLine(ty));
        for (int x = 0; x < layer.width(); ++x) {
            const int tx = x + at.x();
            if (tx < 0 || tx >= target.width())
                continue;
            const QRgb s = src[x];
            const QRgb d = dst[tx];
            const int keep = 255 - qAlpha(s);
            // Source-over for premultiplied values, with +127 rounding to nearest. Red 128 at
            // alpha 128 over 255 gives keep 127 and 128 + 127 = 255. As colour never exceeds alpha
            // in valid input, the sum stays within 255, and an opaque target stays opaque.
            auto mix = [keep](int sc, int dc) { return sc + (dc * keep + 127) / 255; };
            dst[tx] = qRgba(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)),
                            mix(qBlue(s), qBlue(d)), mix(qAlpha(s), qAlpha(d)));
        }
    }
}

QImage toGrey(const QImage &image)
{
    QImage grey = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < grey.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // qGray is a weighted mean of the three colours, so the grey cannot exceed alpha and
            // the pixel stays valid premultiplied.
            const int g = qGray(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return grey;
}

QFont textFont(int pixelSize, bool bold)
{
    return exactFont(sansFamily(), pixelSize, bold, QFont::PreferFullHinting);
}

QFont condensedFont(int pixelSize, int stretch)
{
    // Always bold, so this relies on the bold face sansFamily registers.
    QFont font = exactFont(sansFamily(), pixelSize, true, QFont::PreferFullHinting);
    font.setStretch(stretch);
    return font;
}

} // namespace kveldor::draw

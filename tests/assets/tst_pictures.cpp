// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the built-in pictures and the icon as the program sees them, and of the JPEG decoder's
// errors.
#include "jpegdecoder.h"
#include "pictures.h"

#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

// Which accessor of kveldor::pictures shows a file: an item slot 1..25, or one of these.
enum Accessor
{
    Blank = -1,
    Portrait = -2,
    Grimace = -3
};

const QImage &viaAccessor(int which, int scale = 1)
{
    switch (which) {
    case Blank:
        return kveldor::pictures::blank(scale);
    case Portrait:
        return kveldor::pictures::portrait(scale);
    case Grimace:
        return kveldor::pictures::grimace(scale);
    default:
        return kveldor::pictures::item(which, scale);
    }
}

QByteArray resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The largest difference between two colour channels of any pixel: 0 for a grey picture.
int largestChroma(const QImage &image)
{
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
            const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
            most = std::max(most, hi - lo);
        }
    return most;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void builtInPictureDecodes_data();
    void builtInPictureDecodes();
    void picturesAreDecodedOncePerRun();
    void itemOutsideThePaletteIsNull();
    void blankPictureIsWhite();
    void greyFileDecodesWithOneComponent();
    void damagedDataGivesLibjpegsMessage_data();
    void damagedDataGivesLibjpegsMessage();
    void iconIs32PixelsIn16Colours();
    void icoFileShowsTheSameIcon();
    void iconFor2xScreensIsTheSameIconDoubled();
};

void TestPictures::builtInPictureDecodes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QSize>("size"); // in logical pixels, the same at either scale
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<bool>("grey");

    // Every picture at 1x ("item01") and at 2x ("item01@2x"): the 1x items progressive, the rest
    // baseline, the 2x items too (libjpeg decodes baseline files faster).
    for (int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@2x");
        auto row = [&](const QString &name, int which, QSize size, bool progressive, bool grey) {
            QTest::newRow(qPrintable(name + suffix))
                << QStringLiteral(":/pictures/%1%2.jpg").arg(name, suffix) << which << scale << size
                << progressive << grey;
        };
        for (int slot = 1; slot <= 25; ++slot)
            row(QStringLiteral("item%1").arg(slot, 2, 10, QLatin1Char('0')), slot, QSize(50, 50),
                scale == 1, false);
        row(QStringLiteral("blank"), Blank, QSize(50, 50), false, true);
        row(QStringLiteral("portrait"), Portrait, QSize(200, 195), false, true);
        row(QStringLiteral("grimace"), Grimace, QSize(96, 123), false, true);
    }
}

void TestPictures::builtInPictureDecodes()
{
    QFETCH(QString, path);
    QFETCH(int, which);
    QFETCH(int, scale);
    QFETCH(QSize, size);
    QFETCH(bool, progressive);
    QFETCH(bool, grey);

    const QByteArray bytes = resource(path);
    QVERIFY2(!bytes.isEmpty(), qPrintable(path + QStringLiteral(" is not embedded")));
    const kveldor::jpeg::Decoded decoded = kveldor::jpeg::decode(bytes);
    QVERIFY2(decoded.ok(), qPrintable(decoded.error));
    QCOMPARE(decoded.image.size(), size * scale);
    QCOMPARE(decoded.components, 3);
    QCOMPARE(decoded.progressive, progressive);

    // Black-and-white pictures are grey in all three components; item pictures are in colour.
    // The JPEG round trip may leave a channel off by a step or two.
    const int chroma = largestChroma(decoded.image);
    if (grey)
        QVERIFY2(chroma <= 3, qPrintable(QStringLiteral("colour difference %1").arg(chroma)));
    else
        QVERIFY2(chroma >= 60, qPrintable(QStringLiteral("colour difference only %1").arg(chroma)));

    // The program's accessor shows this very file, at the logical size whatever the scale.
    const QImage &shown = viaAccessor(which, scale);
    QImage file = decoded.image;
    file.setDevicePixelRatio(scale);
    QCOMPARE(shown, file);
    QCOMPARE(shown.deviceIndependentSize(), QSizeF(size));
}

void TestPictures::picturesAreDecodedOncePerRun()
{
    for (int scale : {1, 2})
        for (int which : {1, 25, int(Blank), int(Portrait), int(Grimace)}) {
            const QImage &first = viaAccessor(which, scale);
            const QImage &again = viaAccessor(which, scale);
            QCOMPARE(&again, &first);
            QCOMPARE(again.cacheKey(), first.cacheKey());
        }
}

void TestPictures::itemOutsideThePaletteIsNull()
{
    QVERIFY(kveldor::pictures::item(0).isNull());
    QVERIFY(kveldor::pictures::item(26).isNull());
    QVERIFY(!kveldor::pictures::item(1).isNull());
}

void TestPictures::blankPictureIsWhite()
{
    const QImage &blank = kveldor::pictures::blank();
    QCOMPARE(blank.size(), QSize(50, 50));
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x) {
            const QRgb p = blank.pixel(x, y);
            QVERIFY2(std::min({qRed(p), qGreen(p), qBlue(p)}) >= 250,
                     qPrintable(QStringLiteral("pixel %1,%2 is not white").arg(x).arg(y)));
        }
}

void TestPictures::greyFileDecodesWithOneComponent()
{
    // A one-component file (tests/assets/grey-16x8.jpg: a left-to-right ramp, black to white,
    // built into the test): the decoder reports what the file holds rather than assuming our
    // three components. A committed file, so the test runs wherever the decoder does, also
    // where Qt has no JPEG writer of its own (the Windows build).
    const QByteArray bytes = resource(QStringLiteral(":/fixtures/grey-16x8.jpg"));
    QVERIFY(!bytes.isEmpty());

    const kveldor::jpeg::Decoded decoded = kveldor::jpeg::decode(bytes);
    QVERIFY2(decoded.ok(), qPrintable(decoded.error));
    QCOMPARE(decoded.components, 1);
    QCOMPARE(decoded.progressive, false);
    QCOMPARE(decoded.image.size(), QSize(16, 8));
    QVERIFY(largestChroma(decoded.image) == 0);
    QVERIFY(qRed(decoded.image.pixel(15, 4)) > qRed(decoded.image.pixel(0, 4)) + 200);
}

void TestPictures::damagedDataGivesLibjpegsMessage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QByteArray item = resource(QStringLiteral(":/pictures/item06.jpg"));
    const QByteArray portrait = resource(QStringLiteral(":/pictures/portrait.jpg"));
    QByteArray garbage(300, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 37 + 11) & 0xff);

    QTest::newRow("empty") << QByteArray() << "Empty input file";
    QTest::newRow("garbage") << garbage << "Not a JPEG file";
    QTest::newRow("PNG file") << resource(QStringLiteral(":/icons/kveldor.png"))
                              << "Not a JPEG file";
    QTest::newRow("start marker only") << item.left(2) << "Premature end of JPEG file";
    QTest::newRow("progressive item cut in the header")
        << item.left(120) << "Premature end of JPEG file";
    QTest::newRow("progressive item cut in half")
        << item.left(item.size() / 2) << "Premature end of JPEG file";
    QTest::newRow("progressive item without its last two bytes")
        << item.chopped(2) << "Premature end of JPEG file";
    QTest::newRow("baseline portrait cut in half")
        << portrait.left(portrait.size() / 2) << "Premature end of JPEG file";
    QByteArray marker = portrait;
    marker[portrait.size() / 2] = char(0xff);
    marker[portrait.size() / 2 + 1] = char(0xd0 + 5); // a restart marker where none belongs
    QTest::newRow("baseline portrait with a stray marker") << marker << "Corrupt JPEG data";
    // The size in the frame header (after FF C0, the length and the precision: height, width).
    QByteArray huge = portrait;
    const qsizetype frame = huge.indexOf(QByteArray("\xff\xc0", 2));
    QVERIFY(frame > 0);
    for (qsizetype i = frame + 5; i < frame + 9; i += 2) {
        huge[i] = char(0xfd); // 65000, below libjpeg's own limit of 65500
        huge[i + 1] = char(0xe8);
    }
    QTest::newRow("header claiming 65000 x 65000 pixels")
        << huge << "a 65000 x 65000 picture is larger than 16777216 pixels";
}

void TestPictures::damagedDataGivesLibjpegsMessage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    const kveldor::jpeg::Decoded decoded = kveldor::jpeg::decode(bytes);
    QVERIFY(!decoded.ok());
    QVERIFY(decoded.image.isNull());
    QVERIFY2(decoded.error.contains(message), qPrintable(decoded.error));
}

void TestPictures::iconIs32PixelsIn16Colours()
{
    const QIcon icon = kveldor::pictures::appIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    const QImage image = icon.pixmap(QSize(32, 32)).toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() > 1 && colours.size() <= 16,
             qPrintable(QStringLiteral("%1 colours").arg(colours.size())));
}

void TestPictures::icoFileShowsTheSameIcon()
{
    const QImage ico(QStringLiteral(KVELDOR_ASSETS_DIR "/kveldor.ico"));
    if (ico.isNull() && !QImageReader::supportedImageFormats().contains("ico"))
        QSKIP("Qt's ICO reader is not installed");
    QCOMPARE(ico.size(), QSize(32, 32));
    const QImage png = kveldor::pictures::appIcon().pixmap(QSize(32, 32)).toImage();
    QCOMPARE(ico.convertToFormat(QImage::Format_RGB32), png.convertToFormat(QImage::Format_RGB32));
}

void TestPictures::iconFor2xScreensIsTheSameIconDoubled()
{
    // What a window on a 2x screen asks for: the 32 x 32 icon at a device pixel ratio of 2.
    const QIcon icon = kveldor::pictures::appIcon();
    const QPixmap pixmap = icon.pixmap(QSize(32, 32), 2.0);
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(32, 32));
    const QImage small =
        icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage big = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(big.size(), QSize(64, 64));
    QImage doubled = small.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    doubled.setDevicePixelRatio(2);
    QCOMPARE(big, doubled);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"

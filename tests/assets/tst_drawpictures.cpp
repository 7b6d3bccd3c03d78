// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks that the committed pictures, icon and contact sheet are exactly what the generator draws,
// and that it draws the same bytes every time. Exactly where the packages that decide the bytes
// (Qt, FreeType, libjpeg-turbo, the fonts) are those the pictures were drawn with, as
// tools/drawpictures/drawn-with.txt records; with others (another Debian release: Debian 13's
// FreeType hints the pack names' small text otherwise, its emoji are a later version) each
// drawing must be the committed one within a tolerance.
#include "canvas.h"
#include "generate.h"
#include "jpegdecoder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using kveldor::draw::OutputFile;

namespace {

// A committed file's pixels: the JPEG pictures through the game's own decoder, the PNG icon and
// contact sheet through Qt (the .ico is compared byte for byte on every release).
QImage pixelsOf(const QString &path, const QByteArray &bytes)
{
    const QImage image = path.endsWith(QLatin1String(".jpg"))
                             ? kveldor::jpeg::decode(bytes).image
                             : QImage::fromData(bytes, "PNG");
    return image.convertToFormat(QImage::Format_ARGB32);
}

// How far two drawings of a picture are apart: the share of pixels whose colour or alpha differs
// by more than 48 of 255 in some channel (a changed shape), and the mean difference per channel
// over all pixels (an overall shift).
struct Distance
{
    bool sameSize = false;
    double changedShare = 1;
    double meanDifference = 255;
};

Distance distance(const QImage &a, const QImage &b)
{
    Distance d;
    if (a.isNull() || a.size() != b.size())
        return d;
    d.sameSize = true;
    qint64 changed = 0, total = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *la = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int dr = std::abs(qRed(la[x]) - qRed(lb[x]));
            const int dg = std::abs(qGreen(la[x]) - qGreen(lb[x]));
            const int db = std::abs(qBlue(la[x]) - qBlue(lb[x]));
            const int da = std::abs(qAlpha(la[x]) - qAlpha(lb[x]));
            total += dr + dg + db + da;
            if (std::max({dr, dg, db, da}) > 48)
                ++changed;
        }
    }
    const double pixels = double(a.width()) * a.height();
    d.changedShare = changed / pixels;
    d.meanDifference = total / (4 * pixels);
    return d;
}

// The packages of tools/drawpictures/drawn-with.txt whose installed version is another, each as
// "name recorded → installed"; empty when all are as recorded.
QStringList packagesNotAsDrawn(const QDir &root)
{
    QFile record(root.filePath(QStringLiteral("tools/drawpictures/drawn-with.txt")));
    if (!record.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("tools/drawpictures/drawn-with.txt is missing")};
    QStringList differing;
    for (const QString &line : QString::fromUtf8(record.readAll()).split(u'\n')) {
        const QStringList fields = line.simplified().split(u' ', Qt::SkipEmptyParts);
        if (fields.size() != 2 || fields.first().startsWith(u'#'))
            continue;
        QProcess query;
        query.start(QStringLiteral("dpkg-query"),
                    {QStringLiteral("-W"), QStringLiteral("-f=${Version}"), fields.first()});
        query.waitForFinished(30000);
        const QString installed = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
        if (installed != fields.last())
            differing << QStringLiteral("%1 %2 → %3")
                             .arg(fields.first(), fields.last(),
                                  installed.isEmpty() ? QStringLiteral("none") : installed);
    }
    return differing;
}

} // namespace

class TestDrawPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void committedFileIsWhatTheGeneratorDraws_data();
    void committedFileIsWhatTheGeneratorDraws();
    void everyCommittedPictureComesFromTheGenerator();
    void drawingAgainGivesTheSameBytes();

private:
    std::vector<OutputFile> m_generated;
    QStringList m_notAsDrawn;
    QDir m_root{QStringLiteral(KVELDOR_REPO_ROOT)};
};

void TestDrawPictures::initTestCase()
{
    // Drawing without a font stops the program; say which package is missing instead.
    const QStringList missing = kveldor::draw::missingFonts();
    if (!missing.isEmpty())
        QFAIL(qPrintable(QStringLiteral("The pictures cannot be drawn without these fonts: ") +
                         missing.join(QStringLiteral("; "))));
    m_generated = kveldor::draw::generateAll();
    QVERIFY(!m_generated.empty());
    m_notAsDrawn = packagesNotAsDrawn(m_root);
    if (!m_notAsDrawn.isEmpty())
        qInfo("Not the packages the pictures were drawn with (%s): each drawing is compared with "
              "the committed one within a tolerance, not byte for byte",
              qPrintable(m_notAsDrawn.join(QStringLiteral(", "))));
}

void TestDrawPictures::committedFileIsWhatTheGeneratorDraws_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("drawn");
    for (const OutputFile &file : m_generated)
        QTest::newRow(qPrintable(file.path)) << file.path << file.bytes;
}

void TestDrawPictures::committedFileIsWhatTheGeneratorDraws()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, drawn);
    QFile committed(m_root.filePath(path));
    QVERIFY2(committed.open(QIODevice::ReadOnly),
             qPrintable(QStringLiteral("%1 is missing").arg(path)));
    const QByteArray bytes = committed.readAll();
    if (bytes != drawn && !m_notAsDrawn.isEmpty()) {
        // Measured on Debian 13 against Debian 12's drawings: every picture within a mean of 0.7
        // of 255 and with at most 0.15 % of its pixels past 48 (the contact sheet), but two
        // kinds, allowed more: the packs at 1x, whose 11-pixel names FreeType 2.13 hints
        // otherwise (at most 5.6 % of the pixels, a mean of 5.7), and the tea's teapot, which
        // Noto Color Emoji 2.051 draws anew (13 %, a mean of 9.6). A shape, a colour or a size
        // changed in the generator is further apart; the release the pictures are drawn on
        // checks every byte, these texts too.
        static const QRegularExpression looser(
            QStringLiteral("^assets/pictures/(item2[1-5]\\.jpg|item20(@2x)?\\.jpg)$"));
        const bool loose = looser.match(path).hasMatch();
        const double maxChanged = loose ? 0.16 : 0.002, maxMean = loose ? 12 : 1.5;
        const Distance d = distance(pixelsOf(path, bytes), pixelsOf(path, drawn));
        QVERIFY2(d.sameSize && d.changedShare <= maxChanged && d.meanDifference <= maxMean,
                 qPrintable(QStringLiteral("%1 differs from what the generator draws here by more "
                                           "than other packages explain (%2 % of the pixels "
                                           "changed, a mean difference of %3 of 255%4; allowed "
                                           "%5 % and %6)")
                                .arg(path)
                                .arg(100 * d.changedShare, 0, 'f', 2)
                                .arg(d.meanDifference, 0, 'f', 2)
                                .arg(d.sameSize ? QString() : QStringLiteral(", or another size"))
                                .arg(100 * maxChanged)
                                .arg(maxMean)));
        return;
    }
    QVERIFY2(bytes == drawn,
             qPrintable(QStringLiteral("%1 differs from what the generator draws (%2 bytes "
                                       "committed, %3 drawn); run the draw-pictures target of "
                                       "tools/drawpictures and commit the result")
                            .arg(path)
                            .arg(bytes.size())
                            .arg(drawn.size())));
}

void TestDrawPictures::everyCommittedPictureComesFromTheGenerator()
{
    QSet<QString> drawn;
    for (const OutputFile &file : m_generated)
        drawn.insert(file.path);
    const QDir pictures(m_root.filePath(QStringLiteral("assets/pictures")));
    const QStringList committed = pictures.entryList(QDir::Files);
    QVERIFY(!committed.isEmpty());
    for (const QString &name : committed) {
        const QString path = QStringLiteral("assets/pictures/") + name;
        QVERIFY2(drawn.contains(path),
                 qPrintable(path + QStringLiteral(" is not drawn by the generator")));
    }
}

void TestDrawPictures::drawingAgainGivesTheSameBytes()
{
    // A second drawing in the same process starts with the glyph and font caches warm: the
    // bytes must not depend on what was drawn before.
    const std::vector<OutputFile> again = kveldor::draw::generateAll();
    QCOMPARE(again.size(), m_generated.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        QCOMPARE(again[i].path, m_generated[i].path);
        QVERIFY2(
            again[i].bytes == m_generated[i].bytes,
            qPrintable(again[i].path + QStringLiteral(" differs the second time it is drawn")));
    }
}

QTEST_MAIN(TestDrawPictures)
#include "tst_drawpictures.moc"

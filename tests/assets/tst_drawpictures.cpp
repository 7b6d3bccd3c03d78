// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks that the committed pictures, icon and contact sheet are exactly what the generator draws,
// and that it draws the same bytes every time.
#include "canvas.h"
#include "generate.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

using kveldor::draw::OutputFile;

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

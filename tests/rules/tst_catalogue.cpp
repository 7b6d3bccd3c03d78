// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The catalogue and answer key: lookups, exact-text matching and the key's invariants.
#include "attemptstate.h"
#include "catalogue.h"

#include <QSet>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

using namespace kveldor;

class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void answerForCell_data();
    void answerForCell();
    void cellPosition_data();
    void cellPosition();
    void keyHoldsEveryItemOnceInTheItemsRow();
    void paletteColumnsDifferFromTheKeyInEveryRow();
    void nearMissTextsAreNoItem_data();
    void nearMissTextsAreNoItem();
    void outOfRangeLookupsAreEmpty();
};

void TestCatalogue::answerForCell_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("text");
    QTest::newRow("first cell, first house") << 26 << u"Жёлтый дом"_s;
    QTest::newRow("top-right cell") << 30 << u"Белый дом"_s;
    QTest::newRow("Norwegian in the first house") << 31 << u"Норвежец Тьёрдаль"_s;
    QTest::newRow("milk in the middle house") << 43 << u"Молоко"_s;
    QTest::newRow("rooster beside the fish") << 38 << u"Петух"_s;
    QTest::newRow("last cell") << 50 << u"Winfield"_s;
}

void TestCatalogue::answerForCell()
{
    QFETCH(int, cell);
    QFETCH(QString, text);
    QCOMPARE(answerFor(cell), text);
}

void TestCatalogue::cellPosition_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("26") << 26 << 0 << 0;
    QTest::newRow("30") << 30 << 0 << 4;
    QTest::newRow("31") << 31 << 1 << 0;
    QTest::newRow("43") << 43 << 3 << 2;
    QTest::newRow("50") << 50 << 4 << 4;
}

void TestCatalogue::cellPosition()
{
    QFETCH(int, cell);
    QTEST(cellRow(cell), "row");
    QTEST(cellColumn(cell), "column");
}

void TestCatalogue::keyHoldsEveryItemOnceInTheItemsRow()
{
    QSet<QString> seen;
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        const QString &text = answerFor(cell);
        const int slot = slotOfText(text);
        QVERIFY2(slot != 0,
                 qPrintable(QStringLiteral("cell %1: \"%2\" is no item").arg(cell).arg(text)));
        QCOMPARE(slotRow(slot), cellRow(cell));
        QVERIFY2(!seen.contains(text), qPrintable(text + QStringLiteral(" is in the key twice")));
        seen.insert(text);
    }
    QCOMPARE(seen.size(), kItemCount);
}

void TestCatalogue::paletteColumnsDifferFromTheKeyInEveryRow()
{
    // The palette is not a copy of the solution: in every row some item stands in another
    // column than the one the key gives it ("Белый дом" is top-left but belongs top-right).
    QCOMPARE(itemText(1), u"Белый дом"_s);
    QCOMPARE(answerFor(30), itemText(1));
    for (int row = 0; row < kCategoryCount; ++row) {
        bool differs = false;
        for (int column = 0; column < kHouseCount; ++column) {
            const int slot = kFirstSlot + row * kHouseCount + column;
            const int cell = kFirstCell + row * kHouseCount + column;
            differs = differs || itemText(slot) != answerFor(cell);
        }
        QVERIFY2(differs, qPrintable(QStringLiteral("row %1 matches the key").arg(row)));
    }
}

void TestCatalogue::nearMissTextsAreNoItem_data()
{
    // Each text differs from the item that belongs on `cell` in one way only; the exact text is
    // the control row that shows the cell would take the item. A near miss names no item, and
    // the rules refuse it (score 0: nothing recorded).
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("score");
    QTest::newRow("exact text (control)") << 26 << u"Жёлтый дом"_s << 4;
    QTest::newRow("е for ё") << 26 << u"Желтый дом"_s << 0;
    QTest::newRow("е for ё in a name") << 31 << u"Норвежец Тьердаль"_s << 0;
    QTest::newRow("lower case") << 26 << u"жёлтый дом"_s << 0;
    QTest::newRow("brand in capitals") << 46 << u"DUNHILL"_s << 0;
    QTest::newRow("trailing blank") << 26 << u"Жёлтый дом "_s << 0;
    QTest::newRow("leading blank") << 37 << u" Конь"_s << 0;
    QTest::newRow("blank inside doubled") << 48 << u"Pall  Mall"_s << 0;
    QTest::newRow("empty") << 36 << QString() << 0;
}

void TestCatalogue::nearMissTextsAreNoItem()
{
    QFETCH(int, cell);
    QFETCH(QString, text);
    QFETCH(int, score);
    // Each non-empty row nearly matches this very cell's item: equal but for blanks, case, ё.
    auto loosely = [](QString s) { return s.simplified().toLower().replace(u'ё', u'е'); };
    if (!text.isEmpty())
        QCOMPARE(loosely(text), loosely(answerFor(cell)));
    AttemptState state([] { return 0.5; });
    state.StartWork();
    const PlacementResult result = state.RecordPlacement(cell, text);
    QCOMPARE(result.score, score);
    QCOMPARE(result.recorded, score != 0);
    if (score == 0)
        QCOMPARE(slotOfText(text), 0); // nor is it any other item
}

void TestCatalogue::outOfRangeLookupsAreEmpty()
{
    QVERIFY(itemText(0).isEmpty());
    QVERIFY(itemText(26).isEmpty());
    QVERIFY(answerFor(25).isEmpty());
    QVERIFY(answerFor(51).isEmpty());
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The oracle solves the clues to one board, and the game's answer key is that board.
#include "catalogue.h"
#include "oracle.h"

#include <QtTest>

#include <algorithm>

using namespace kveldor;
using namespace Qt::Literals::StringLiterals;

// Cross-checks two separate sources of the right board: the solver's search over the clues, and
// the game's own answerFor. The clue tests vary the list given to solveClues, while the key and
// item tests compare against the cached solution().
class TestOracle : public QObject
{
    Q_OBJECT
private slots:
    void cluesAllowOneBoard();
    void cluesDecideTheBoard_data();
    void cluesDecideTheBoard();
    void answerKeyIsTheSolution();
    void everyItemHasOneRightCell();
};

void TestOracle::cluesAllowOneBoard()
{
    QCOMPARE(oracle::solveClues().size(), 1);
}

void TestOracle::cluesDecideTheBoard_data()
{
    QTest::addColumn<QStringList>("clues");
    QTest::addColumn<bool>("several"); // true: more than one board, false: none
    QStringList withoutNorwegian = oracle::clueTexts();
    // The index counts from 0, so 8 drops clue 9 and, further down, 3 drops clue 4.
    withoutNorwegian.removeAt(8);
    QTest::newRow("without «Норвежец живет в первом доме»") << withoutNorwegian << true;
    QStringList withoutGreen = oracle::clueTexts();
    withoutGreen.removeAt(3);
    QTest::newRow("without «Зеленый дом стоит слева от белого»") << withoutGreen << true;
    // Clue 3 already gives tea to the Dane, so two residents would need one house and the search
    // ends with 0 boards.
    QTest::newRow("with «Швед пьет чай» as well")
        << (oracle::clueTexts() + QStringList{u"Швед пьет чай."_s}) << false;
}

void TestOracle::cluesDecideTheBoard()
{
    QFETCH(QStringList, clues);
    QFETCH(bool, several);
    const qsizetype boards = oracle::solveClues(clues).size();
    QVERIFY2(several ? boards > 1 : boards == 0, qPrintable(u"%1 boards"_s.arg(boards)));
}

void TestOracle::answerKeyIsTheSolution()
{
    for (int cell = kFirstCell; cell <= kLastCell; ++cell)
        QCOMPARE(answerFor(cell), oracle::solution()[cell - kFirstCell]);
}

void TestOracle::everyItemHasOneRightCell()
{
    QList<int> cells;
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
        cells << oracle::rightCell(itemText(slot));
    // Once sorted, the cells must run 26, 27, 28 and so on; a repeated cell or a 0 for an unknown
    // item breaks the run.
    std::sort(cells.begin(), cells.end());
    for (int i = 0; i < cells.size(); ++i)
        QCOMPARE(cells[i], kFirstCell + i);
    QCOMPARE(oracle::rightCell(QString()), 0);
    // This text begins with the item «Чай», but rightCell compares whole texts.
    QCOMPARE(oracle::rightCell(u"Чайник"_s), 0);
}

QTEST_GUILESS_MAIN(TestOracle)
#include "tst_oracle.moc"

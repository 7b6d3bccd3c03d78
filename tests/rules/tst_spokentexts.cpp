// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader says of the cells and the moves: each row's category, empty and covered
// cells, and lines joined into one message.
#include "catalogue.h"
#include "spokentexts.h"

#include <QtTest>

using namespace kveldor;
using namespace Qt::Literals::StringLiterals;

// Checks the exact Russian wording of the spoken texts by comparing finished strings. Qt Test runs
// each test once per row of its `_data` partner. For cells and moves the rows already hold the
// produced text, so the functions under test run while the table is built; for joined lines the
// rows hold the input and the test makes the call. The category names are checked in a plain loop.
class TestSpokenTexts : public QObject
{
    Q_OBJECT
private slots:
    void textsOfCellsAndMoves_data();
    void textsOfCellsAndMoves();
    void everyRowIsNamedAndNoneTwice();
    void linesBecomeSentences_data();
    void linesBecomeSentences();
};

void TestSpokenTexts::textsOfCellsAndMoves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The corners and the middle cover every row and both ends of the house numbers.
    QTest::newRow("top left, empty") << cellText(26, {}) << u"Дом 1, цвет дома: пусто"_s;
    QTest::newRow("top right, filled") << cellText(30, u"Белый дом"_s)
                                       << u"Дом 5, цвет дома: Белый дом"_s;
    QTest::newRow("residents") << cellText(33, u"Англичанин Дарнвуд"_s)
                               << u"Дом 3, жилец: Англичанин Дарнвуд"_s;
    QTest::newRow("pets") << cellText(38, u"Петух"_s) << u"Дом 3, животное: Петух"_s;
    // 44 - 26 = 18, which is row 3, column 3 from zero: the drinks row, spoken as house 4.
    QTest::newRow("drinks") << cellText(44, {}) << u"Дом 4, напиток: пусто"_s;
    QTest::newRow("bottom right") << cellText(50, u"Winfield"_s)
                                  << u"Дом 5, сигареты: Winfield"_s;
    QTest::newRow("taken item") << takenItemText(u"Красный дом"_s) << u"Красный дом, взята"_s;
    QTest::newRow("pick") << pickText(u"Pall Mall"_s) << u"Взята картинка Pall Mall"_s;
    QTest::newRow("put back") << putBackText(u"Кофе"_s)
                              << u"Картинка Кофе возвращена на место"_s;
    // A house colour dropped in the colour row: the category goes unsaid, unlike in the next row,
    // where cell 43 lies among the drinks and the text must name that category.
    QTest::newRow("drop on an empty cell")
        << placementText(28, u"Красный дом"_s, {}) << u"Дом 3: Красный дом"_s;
    QTest::newRow("placement in another category's row")
        << placementText(43, u"Красный дом"_s, {}) << u"Дом 3, напиток: Красный дом"_s;
    QTest::newRow("drop on a covered cell")
        << placementText(28, u"Красный дом"_s, u"Жёлтый дом"_s)
        << u"Дом 3: Красный дом вместо картинки Жёлтый дом"_s;
    QTest::newRow("in hand, as the board is entered")
        << inHandText(u"Белый дом"_s) << u"В руке картинка Белый дом"_s;
    // The row index counts from 0, but the spoken houses count from 1; an empty string in the list
    // is read out as "пусто".
    QTest::newRow("row in house order")
        << rowText(3, {{}, u"Кофе"_s, {}, {}, u"Чай"_s})
        << u"Напиток: дом 1 пусто, дом 2 Кофе, дом 3 пусто, дом 4 пусто, дом 5 Чай"_s;
    // The status line goes in without a full stop and must come out with one.
    QTest::newRow("reset") << resetText(u"Количество попыток: 2"_s)
                           << u"Доска очищена, все картинки снова в палитре. "
                              u"Количество попыток: 2."_s;
}

void TestSpokenTexts::textsOfCellsAndMoves()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestSpokenTexts::everyRowIsNamedAndNoneTwice()
{
    QStringList names;
    for (int row = 0; row < kCategoryCount; ++row)
        names << categoryName(row);
    // removeDuplicates() returns how many entries it removed, so 0 means the names are all
    // distinct.
    QCOMPARE(names.removeDuplicates(), 0);
    // An empty QString equals a null one, so this catches either kind of missing name.
    QVERIFY(!names.contains(QString()));
    // One step past either end of the valid rows gives an empty name.
    QCOMPARE(categoryName(-1), QString());
    QCOMPARE(categoryName(kCategoryCount), QString());
}

void TestSpokenTexts::linesBecomeSentences_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");
    QTest::newRow("verdict and status lines")
        << QStringList{u"ОТВЕТ ВЕРНЫЙ!"_s, u"Сумма очков=100"_s, u"Количество попыток: 1"_s}
        << u"ОТВЕТ ВЕРНЫЙ! Сумма очков=100. Количество попыток: 1."_s;
    // An end mark already there is not doubled, and the blanks around a line go before the single
    // joining space is added.
    QTest::newRow("ends kept, blanks dropped")
        << QStringList{u"  Готово. "_s, u"Верно?"_s} << u"Готово. Верно?"_s;
    // A line of blanks counts as empty, so it leaves neither a stray full stop nor an extra space.
    QTest::newRow("empty lines left out")
        << QStringList{QString(), u"Один"_s, u"  "_s} << u"Один."_s;
    QTest::newRow("nothing") << QStringList{} << QString();
}

void TestSpokenTexts::linesBecomeSentences()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    QCOMPARE(asSentences(lines), expected);
}

QTEST_GUILESS_MAIN(TestSpokenTexts)
#include "tst_spokentexts.moc"

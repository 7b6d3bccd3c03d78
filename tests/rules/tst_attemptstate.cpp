// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Scoring, verdicts and the attempt counter, with a clock the test sets by hand.
#include "attemptstate.h"
#include "statuslines.h"

#include <QtTest>

using namespace kveldor;
using namespace Qt::Literals::StringLiterals;

namespace {

// A clock that stands still until the test moves it.
struct ManualClock
{
    // The default of 10:00:00 is the start time in tests that leave the clock alone before
    // StartWork.
    double now = timeOfDay(10, 0, 0);
    Clock source()
    {
        // The lambda holds a pointer to this clock, so a later change to now is seen at the next
        // reading. The clock must outlive the AttemptState and stay at its address, which is why
        // tests declare it first.
        return [this] { return now; };
    }
};

// Places each cell's answer, cell 26's first, following a plan of up to 25 characters: 'r' puts
// it on its own cell, 'w' on the next cell of the same row (the last cell of a row: the first),
// covering what stands there. Each item is placed once. Returns the result of each placement.
QVector<PlacementResult> play(AttemptState &state, const QString &plan)
{
    QVector<PlacementResult> results;
    for (int i = 0; i < plan.size(); ++i) {
        const int cell = kFirstCell + i;
        // The modulo wraps inside the row: cell 26 gives 27, while cell 30, the last of its row,
        // gives 26 rather than 31.
        const int neighbour = kFirstCell + cellRow(cell) * kHouseCount +
                              (cellColumn(cell) + 1) % kHouseCount;
        // The item is the answer of the planned cell in both cases; only the target differs. Any
        // character other than 'r' acts as 'w'.
        results << state.RecordPlacement(plan[i] == u'r' ? cell : neighbour, answerFor(cell));
    }
    return results;
}

} // namespace

// Each test builds its own clock and AttemptState and calls StartWork before placing anything, so
// no test depends on another's placements. Most then drive the state through play or direct
// RecordPlacement calls and check both the returned PlacementResult and the state's getters, which
// must agree.
class TestAttemptState : public QObject
{
    Q_OBJECT
private slots:
    void startWorkBeginsTheFirstAttempt();
    void finalScoreAndVerdict_data();
    void finalScoreAndVerdict();
    void correctPlacementsCountUpInFours();
    void noVerdictBeforeTheTwentyFifthPlacement();
    void cellPlacedTwiceAlwaysEndsWrong();
    void placedKeepsTheOrderOfPlacements();
    void twentySixthPlacementIsRefused();
    void boardKeepsWhatEachCellShows();
    void impossiblePlacementIsRefused_data();
    void impossiblePlacementIsRefused();
    void finishTimeIsStampedByTheVerdict();
    void attemptsLineAcrossResetsAndVerdicts();
    void nextAttemptClearsTheAttemptButKeepsTheStart();
};

void TestAttemptState::startWorkBeginsTheFirstAttempt()
{
    ManualClock clock;
    // Set before StartWork, which reads the clock for the start time; a value other than the
    // default shows that the reading is taken then.
    clock.now = timeOfDay(9, 15, 30);
    AttemptState state(clock.source());
    state.StartWork();
    QCOMPARE(state.Attempts(), 1);
    QCOMPARE(state.StartTime(), timeOfDay(9, 15, 30));
    QCOMPARE(state.FinishTime(), 0.0);
    QCOMPARE(state.PlaceCount(), 0);
    QCOMPARE(state.Score(), 0);
    // Placed counts from 1, by order of placement, whereas Answers takes a cell number.
    for (int k = 1; k <= kItemCount; ++k)
        QVERIFY(state.Placed(k).isEmpty());
    QCOMPARE(state.Answers(26), u"Жёлтый дом"_s);
}

void TestAttemptState::finalScoreAndVerdict_data()
{
    // A right placement adds 4 and a wrong one takes 1, so the expected score is 4 * right -
    // wrong.
    QTest::addColumn<QString>("plan");
    QTest::addColumn<int>("score");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QString>("line");
    QTest::newRow("all right") << u"rrrrrrrrrrrrrrrrrrrrrrrrr"_s << 100 << Verdict::Right
                               << u"Сумма очков=100"_s;
    // Index 12 is cell 38, whose item goes to 39 and is then covered by 39's own item. Cell 38
    // stays blank, and the score is 24 * 4 - 1 = 95.
    QTest::newRow("one wrong") << u"rrrrrrrrrrrrwrrrrrrrrrrrr"_s << 95 << Verdict::Wrong
                               << u"Сумма очков=95"_s;
    // Cell 50's item wraps to cell 46 and covers the right item there. The 4 points already earned
    // for 46 are kept, so this also gives 95.
    QTest::newRow("last one wrong") << u"rrrrrrrrrrrrrrrrrrrrrrrrw"_s << 95 << Verdict::Wrong
                                    << u"Сумма очков=95"_s;
    // 22 right and 3 wrong: 88 - 3 = 85.
    QTest::newRow("three wrong") << u"wrrrrrrrrrrwrrrrrrrrrrrrw"_s << 85 << Verdict::Wrong
                                 << u"Сумма очков=85"_s;
    // The score has no floor at zero: 25 wrong placements give -25, and the status line must show
    // the minus sign.
    QTest::newRow("all wrong") << u"wwwwwwwwwwwwwwwwwwwwwwwww"_s << -25 << Verdict::Wrong
                               << u"Сумма очков=-25"_s;
}

void TestAttemptState::finalScoreAndVerdict()
{
    QFETCH(QString, plan);
    QFETCH(int, score);
    QFETCH(Verdict, verdict);
    QFETCH(QString, line);
    ManualClock clock;
    AttemptState state(clock.source());
    state.StartWork();
    const auto results = play(state, plan);
    // The last result belongs to the 25th placement, the one that carries the verdict.
    QCOMPARE(results.last().score, score);
    QCOMPARE(results.last().placeCount, 25);
    QCOMPARE(results.last().verdict, verdict);
    QCOMPARE(state.Score(), score);
    QCOMPARE(scoreLine(state.Score()), line);
}

void TestAttemptState::correctPlacementsCountUpInFours()
{
    ManualClock clock;
    AttemptState state(clock.source());
    state.StartWork();
    const auto results = play(state, QString(25, u'r'));
    // The running score is in each result: 4 after the first placement, 8 after the second, 100
    // after the last.
    for (int i = 0; i < results.size(); ++i)
        QCOMPARE(results[i].score, 4 * (i + 1));
}

void TestAttemptState::noVerdictBeforeTheTwentyFifthPlacement()
{
    ManualClock clock;
    AttemptState state(clock.source());
    state.StartWork();
    const auto results = play(state, QString(25, u'r'));
    for (int i = 0; i < 24; ++i)
        QCOMPARE(results[i].verdict, Verdict::None);
    // 24 * 4 = 96: even a faultless run gets no verdict until the last item is down.
    QCOMPARE(results[23].score, 96);
}

void TestAttemptState::cellPlacedTwiceAlwaysEndsWrong()
{
    ManualClock clock;
    AttemptState state(clock.source());
    state.StartWork();
    // Cell 26 gets cell 50's item first and its right one later; cell 50 stays blank.
    QCOMPARE(state.RecordPlacement(26, answerFor(50)).score, -1);
    // Covering the wrong item earns the usual 4 but does not give back the lost point: -1 + 4 = 3.
    QCOMPARE(state.RecordPlacement(26, answerFor(26)).score, 3);
    PlacementResult last;
    // These 23 cells bring the count to 25. Cell 50 cannot be filled, since its item was used up
    // on cell 26.
    for (int cell = 27; cell <= 49; ++cell)
        last = state.RecordPlacement(cell, answerFor(cell));
    QCOMPARE(last.placeCount, 25);
    // 3 + 92 = 95, so the early mistake still decides the verdict although cell 26 now shows its
    // right item.
    QCOMPARE(last.score, 3 + 23 * 4);
    QCOMPARE(last.verdict, Verdict::Wrong);
}

void TestAttemptState::placedKeepsTheOrderOfPlacements()
{
    ManualClock clock;
    AttemptState state(clock.source());
    state.StartWork();
    // Cell 50 is filled before cell 26, so a list kept in cell order would come out reversed here.
    state.RecordPlacement(50, u"Winfield"_s);
    state.RecordPlacement(26, u"Конь"_s);
    QCOMPARE(state.Placed(1), u"Winfield"_s);
    QCOMPARE(state.Placed(2), u"Конь"_s);
    QVERIFY(state.Placed(3).isEmpty());
}

void TestAttemptState::twentySixthPlacementIsRefused()
{
    ManualClock clock;
    AttemptState state(clock.source());
    state.StartWork();
    play(state, QString(25, u'r'));
    // Saved before the clock moves to 11:00, so that a second stamp by the refused placement would
    // show up as a difference.
    const double finish = state.FinishTime();
    clock.now = timeOfDay(11, 0, 0);

    const PlacementResult extra = state.RecordPlacement(30, u"Чай"_s);
    QVERIFY(!extra.recorded);
    QCOMPARE(extra.verdict, Verdict::None);
    // A refused placement still reports the standing score, but not the verdict again.
    QCOMPARE(extra.score, 100);
    QCOMPARE(state.Score(), 100);
    QCOMPARE(state.PlaceCount(), 25);
    QCOMPARE(state.Placed(25), u"Winfield"_s);
    QCOMPARE(state.FinishTime(), finish);
}

void TestAttemptState::boardKeepsWhatEachCellShows()
{
    ManualClock clock;
    AttemptState state(clock.source());
    state.StartWork();
    // 0 stands for a blank cell here, and for nothing covered in coveredSlot below.
    QCOMPARE(state.ItemOn(26), 0);
    QVERIFY(!state.IsPlaced(slotOfText(u"Конь"_s)));

    QCOMPARE(state.RecordPlacement(26, u"Конь"_s).coveredSlot, 0);
    QCOMPARE(state.ItemOn(26), slotOfText(u"Конь"_s));
    QVERIFY(state.IsPlaced(slotOfText(u"Конь"_s)));

    // Covering a cell: the cell shows the later item, the earlier one stays placed.
    const PlacementResult cover = state.RecordPlacement(26, u"Чай"_s);
    QCOMPARE(cover.coveredSlot, slotOfText(u"Конь"_s));
    QCOMPARE(state.ItemOn(26), slotOfText(u"Чай"_s));
    QVERIFY(state.IsPlaced(slotOfText(u"Конь"_s)));
    // Cell 27 is blank, so the refusal comes from the item: once placed it is used up for this
    // attempt, even when no cell shows it any more.
    QVERIFY(!state.CanPlace(27, slotOfText(u"Конь"_s)));

    // The next attempt starts on a blank board with every item to place.
    state.NextAttempt();
    QCOMPARE(state.ItemOn(26), 0);
    QVERIFY(!state.IsPlaced(slotOfText(u"Конь"_s)));
    QVERIFY(state.CanPlace(27, slotOfText(u"Конь"_s)));
}

void TestAttemptState::impossiblePlacementIsRefused_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("text");
    QTest::newRow("cell 0") << 0 << u"Кошка"_s;
    // 25 and 51 lie just outside the board's range of 26 to 50, one on each side.
    QTest::newRow("cell 25, a palette slot") << 25 << u"Кошка"_s;
    QTest::newRow("cell 51, the blank") << 51 << u"Кошка"_s;
    QTest::newRow("item placed already, on another cell") << 40 << u"Конь"_s;
    QTest::newRow("item placed already, on its own cell") << 26 << u"Конь"_s;
    QTest::newRow("a text that is no item's") << 30 << u"Чайник"_s;
    QTest::newRow("an empty text") << 30 << QString();
}

void TestAttemptState::impossiblePlacementIsRefused()
{
    QFETCH(int, cell);
    QFETCH(QString, text);
    ManualClock clock;
    AttemptState state(clock.source());
    state.StartWork();
    // This wrong but valid placement sets a baseline of score -1 and count 1. With nonzero values,
    // a refusal that cleared the state would be noticed as well as one that added to it.
    QVERIFY(state.RecordPlacement(26, u"Конь"_s).recorded);

    const PlacementResult result = state.RecordPlacement(cell, text);
    QVERIFY(!result.recorded);
    QCOMPARE(result.score, -1);
    QCOMPARE(result.placeCount, 1);
    // CanPlace must agree with RecordPlacement for every row, including the texts that name no
    // item.
    QVERIFY(!state.CanPlace(cell, slotOfText(text)));
    QCOMPARE(state.PlaceCount(), 1);
    QCOMPARE(state.Score(), -1);
    QVERIFY(state.Placed(2).isEmpty());
    QCOMPARE(state.ItemOn(26), slotOfText(u"Конь"_s));
    // Starts at 27 because cell 26 holds the baseline item; the range takes in cells 30 and 40,
    // which some rows aim at.
    for (int other = 27; other <= kLastCell; ++other)
        QCOMPARE(state.ItemOn(other), 0);
}

void TestAttemptState::finishTimeIsStampedByTheVerdict()
{
    ManualClock clock;
    AttemptState state(clock.source());
    state.StartWork();
    clock.now = timeOfDay(10, 5, 0);
    // 24 placements leave only cell 50 open. The clock already reads 10:05, so a stamp made by any
    // of them would replace the 0.0 checked next.
    play(state, QString(24, u'r'));
    QCOMPARE(state.FinishTime(), 0.0);
    clock.now = timeOfDay(10, 7, 30);
    state.RecordPlacement(50, answerFor(50));
    QCOMPARE(state.FinishTime(), timeOfDay(10, 7, 30));
}

void TestAttemptState::attemptsLineAcrossResetsAndVerdicts()
{
    ManualClock clock;
    AttemptState state(clock.source());
    state.StartWork();
    QCOMPARE(attemptsLine(state.Attempts()), u"Количество попыток: 1"_s);

    // A reset shows the count before it: the attempt it begins is not counted yet.
    QCOMPARE(attemptsLine(state.NextAttempt()), u"Количество попыток: 1"_s);
    QCOMPARE(state.Attempts(), 2);

    // The verdict of that second attempt counts it.
    const auto results = play(state, QString(25, u'w'));
    QCOMPARE(results.last().verdict, Verdict::Wrong);
    // The verdict leaves the counter at 2; only NextAttempt has raised it.
    QCOMPARE(attemptsLine(state.Attempts()), u"Количество попыток: 2"_s);

    // Three resets in a row show 2, 3, 4 while the counter reaches 5.
    QCOMPARE(state.NextAttempt(), 2);
    QCOMPARE(state.NextAttempt(), 3);
    QCOMPARE(state.NextAttempt(), 4);
    QCOMPARE(state.Attempts(), 5);
}

void TestAttemptState::nextAttemptClearsTheAttemptButKeepsTheStart()
{
    ManualClock clock;
    AttemptState state(clock.source());
    state.StartWork();
    // Leaves four placements and a score of 3 * 4 - 1 = 11, so the zeros below can only come from
    // the reset.
    play(state, u"rrrw"_s);
    clock.now = timeOfDay(10, 20, 0);
    state.NextAttempt();
    QCOMPARE(state.PlaceCount(), 0);
    QCOMPARE(state.Score(), 0);
    for (int k = 1; k <= kItemCount; ++k)
        QVERIFY(state.Placed(k).isEmpty());
    // NextAttempt stamps the finish time itself, without a verdict, and the stamp survives the
    // clearing.
    QCOMPARE(state.FinishTime(), timeOfDay(10, 20, 0));
    QCOMPARE(state.StartTime(), timeOfDay(10, 0, 0));
    // The total counts from the start of the work, not from the last reset.
    clock.now = timeOfDay(10, 30, 0);
    state.NextAttempt();
    // 10:00 to 10:30 gives 00:30:00; counting from the reset at 10:20 would give 00:10:00. The
    // locale is passed explicitly, so the expected text does not depend on the machine's settings.
    QCOMPARE(totalLine(state.StartTime(), state.FinishTime(), QLocale(QLocale::Russian)),
             u"Общее время: 00:30:00"_s);
}

QTEST_GUILESS_MAIN(TestAttemptState)
#include "tst_attemptstate.moc"

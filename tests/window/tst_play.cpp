// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Playing through the window: drops and their score, the verdict after the 25th placement, and
// the reset of an attempt.
#include "oracle.h"
#include "picturebox.h"
#include "statuslines.h"
#include "windowfixture.h"

#include <QLineEdit>
#include <QPushButton>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

namespace {
// Slot numbers in the palette, not cells. The scores below give their right cells: slot 3 earns 4
// points on cell 26, slot 1 on cell 30.
constexpr int kYellowHouse = 3;
constexpr int kWhiteHouse = 1;

// The cast is unchecked, so the widget passed in must really be a PictureBox. Converting to QImage
// lets QCOMPARE judge two pictures by their pixels.
QImage pictureOf(QWidget *widget)
{
    return static_cast<PictureBox *>(widget)->picture().toImage();
}
} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each data row. solve() and verifyFreshBoard() are plain private methods, so they are not run as
// tests themselves.
class TestPlay : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dropScoresAndMovesThePicture_data();
    void dropScoresAndMovesThePicture();
    void coveringACellAgainReplacesItsPicture();
    void correctSolveShowsTheRightVerdict();
    void solveWithMistakesShowsTheWrongVerdictAndThePhotograph();
    void resetRightAfterStart();
    void resetAfterAWrongVerdict();
    void resetMidAttemptBringsItemsBack();
    void threeResetsInARow();
    void attemptsLineCountsTheSecondAttemptAtItsVerdict();
    void entrantTextSurvivesDropsVerdictsAndResets();
    void resetKeepsTheCurrentPage();

private:
    // Places every item on its own cell, except that each cell c in `swappedPairs` trades its
    // item with cell c + 1.
    void solve(const QSet<int> &swappedPairs = {});
    void verifyFreshBoard();

    std::unique_ptr<WindowFixture> f;
};

// A new window, clock and game state for each run, so scores, attempts and typed text cannot leak
// from one test into the next.
void TestPlay::init()
{
    f = std::make_unique<WindowFixture>();
}

void TestPlay::cleanup()
{
    f.reset();
}

// Makes 25 placements, in cell order from 26 to 50. The numbers in swappedPairs must lie at least
// two apart: with {26, 27}, cell 27 would take the item of cell 28, and cell 28 the item of 27
// that cell 26 already got. 50 must not be among them, as it has no next cell to trade with.
void TestPlay::solve(const QSet<int> &swappedPairs)
{
    // A pair starting at cell c swaps the items of cells c and c + 1: two wrong placements.
    for (int cell = 26; cell <= 50; ++cell) {
        // With {26}, cell 26 gets source 27 and cell 27 gets source 26; cell 28 keeps its own.
        int source = cell;
        if (swappedPairs.contains(cell))
            source = cell + 1;
        else if (swappedPairs.contains(cell - 1))
            source = cell - 1;
        // The solution lists item texts by cell, counted from the first cell, and slotOfText()
        // turns a text back into the slot to drag.
        f->place(slotOfText(oracle::solution()[source - kFirstCell]), cell);
    }
}

// A failed check in here marks the test as failed but returns from this helper alone; the calling
// test runs on.
void TestPlay::verifyFreshBoard()
{
    // Image51 serves as the reference for an empty cell's picture.
    const QImage blank = pictureOf(f->find(u"Image51"_s));
    for (int slot = 1; slot <= 25; ++slot) {
        QVERIFY(f->item(slot)->isVisible());
        QCOMPARE(f->item(slot)->toolTip(), itemText(slot));
    }
    for (int cell = 26; cell <= 50; ++cell) {
        QCOMPARE(pictureOf(f->cell(cell)), blank);
        QVERIFY(f->cell(cell)->toolTip().isEmpty());
    }
}

// Each row is a single drop on a fresh board, so the expected score is that of one placement: 4
// for the right cell, -1 for a wrong one.
void TestPlay::dropScoresAndMovesThePicture_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("score");
    QTest::newRow("yellow house on the first cell") << kYellowHouse << 26 << 4;
    QTest::newRow("yellow house on the fifth cell") << kYellowHouse << 30 << -1;
    QTest::newRow("white house on the fifth cell") << kWhiteHouse << 30 << 4;
    QTest::newRow("a pet in the house row") << 11 << 27 << -1;
    QTest::newRow("Winfield on the last cell") << 25 << 50 << 4;
}

void TestPlay::dropScoresAndMovesThePicture()
{
    QFETCH(int, slot);
    QFETCH(int, cell);
    QFETCH(int, score);
    // Taken before the drop, so that the comparison below does not depend on what the drop does to
    // the item.
    const QImage itemPicture = pictureOf(f->item(slot));
    f->place(slot, cell);
    QCOMPARE(f->state.Score(), score);
    QVERIFY(!f->item(slot)->isVisible());
    QCOMPARE(pictureOf(f->cell(cell)), itemPicture);
    QCOMPARE(f->cell(cell)->toolTip(), itemText(slot));
    // The running score waits, hidden, for the verdict.
    QCOMPARE(f->text(u"lblErrors"_s), scoreLine(score));
    QVERIFY(!f->shown(u"lblErrors"_s));
    QVERIFY(!f->shown(u"lblAnswer"_s));
}

void TestPlay::coveringACellAgainReplacesItsPicture()
{
    f->place(kWhiteHouse, 26);
    f->place(kYellowHouse, 26);
    QCOMPARE(pictureOf(f->cell(26)), pictureOf(f->item(kYellowHouse)));
    QCOMPARE(f->cell(26)->toolTip(), u"Жёлтый дом"_s);
    QVERIFY(!f->item(kWhiteHouse)->isVisible()); // the first item does not come back
    // The covered placement keeps its penalty: -1 for the white house on cell 26, then +4 for the
    // yellow one, makes 3. Both drops count as placements, though one cell is filled.
    QCOMPARE(f->state.Score(), 3);
    QCOMPARE(f->state.PlaceCount(), 2);
}

void TestPlay::correctSolveShowsTheRightVerdict()
{
    // Set before solve(), because the finish time is read while the placements are made. The total
    // runs from the fixture's start at 10:00:00.
    f->clock.now = timeOfDay(10, 12, 34);
    solve();
    QCOMPARE(f->text(u"lblAnswer"_s), u"ОТВЕТ ВЕРНЫЙ!"_s);
    QCOMPARE(f->text(u"lblErrors"_s), u"Сумма очков=100"_s);
    QVERIFY(f->shown(u"lblAnswer"_s));
    QVERIFY(f->shown(u"lblErrors"_s));
    QVERIFY(!f->shown(u"imgKveldor"_s));
    QVERIFY(f->shown(u"lblFinishTime"_s));
    QCOMPARE(f->text(u"lblFinishTime"_s), finishLine(timeOfDay(10, 12, 34)));
    QCOMPARE(f->text(u"lblTotalTime"_s), totalLine(timeOfDay(10, 0, 0), timeOfDay(10, 12, 34)));
    QCOMPARE(f->text(u"lblPopytka"_s), u"Количество попыток: 1"_s);
    // The verdict is the lowest line of the palette group, the score directly above it.
    QWidget *answer = f->find(u"lblAnswer"_s);
    QWidget *errors = f->find(u"lblErrors"_s);
    // QRect::bottom() is the last row inside the rectangle, so bottom + 1 equal to the next top
    // means that the two lines touch without a gap.
    QCOMPARE(errors->geometry().bottom() + 1, answer->geometry().top());
    // Leaves two free pixel rows under the verdict, height - 2 and height - 1.
    QCOMPARE(answer->geometry().bottom(), f->find(u"GroupBox1"_s)->height() - 3);
    for (int slot = 1; slot <= 25; ++slot)
        QVERIFY(!f->item(slot)->isVisible());
}

void TestPlay::solveWithMistakesShowsTheWrongVerdictAndThePhotograph()
{
    solve({26, 43}); // two swapped pairs: four wrong placements
    QCOMPARE(f->text(u"lblAnswer"_s), u"ОТВЕТ НЕВЕРНЫЙ!"_s);
    // 21 right placements give 84, and four wrong ones take off 4.
    QCOMPARE(f->text(u"lblErrors"_s), u"Сумма очков=80"_s);
    QVERIFY(f->shown(u"imgKveldor"_s));
    QVERIFY(f->shown(u"lblAnswer"_s));
    QVERIFY(f->shown(u"lblErrors"_s));
    QVERIFY(f->shown(u"lblFinishTime"_s));
}

void TestPlay::resetRightAfterStart()
{
    f->clock.now = timeOfDay(10, 3, 0);
    QTest::mouseClick(f->find<QPushButton>(u"btnClean"_s), Qt::LeftButton);
    QCOMPARE(f->text(u"lblPopytka"_s), u"Количество попыток: 1"_s);
    // A reset writes the finish and total times but does not bring a hidden finish line into view.
    QVERIFY(!f->shown(u"lblFinishTime"_s));
    QCOMPARE(f->text(u"lblFinishTime"_s), finishLine(timeOfDay(10, 3, 0)));
    QCOMPARE(f->text(u"lblTotalTime"_s), totalLine(timeOfDay(10, 0, 0), timeOfDay(10, 3, 0)));
    verifyFreshBoard();
}

void TestPlay::resetAfterAWrongVerdict()
{
    // Cells 30 and 31 trade items: 23 * 4 - 2 = 90, the sum checked after the reset.
    solve({30});
    QVERIFY(f->shown(u"imgKveldor"_s));
    // Moved on after the verdict, so that the finish line can show which of the two events wrote
    // it last.
    f->clock.now = timeOfDay(10, 20, 0);
    QTest::mouseClick(f->find<QPushButton>(u"btnClean"_s), Qt::LeftButton);
    QVERIFY(!f->shown(u"imgKveldor"_s));
    QVERIFY(!f->shown(u"lblAnswer"_s));
    QVERIFY(!f->shown(u"lblErrors"_s));
    // The finish line stays visible, with the time of the reset.
    QVERIFY(f->shown(u"lblFinishTime"_s));
    QCOMPARE(f->text(u"lblFinishTime"_s), finishLine(timeOfDay(10, 20, 0)));
    // The hidden score line keeps its text until the next drop.
    QCOMPARE(f->text(u"lblErrors"_s), u"Сумма очков=90"_s);
    verifyFreshBoard();
}

void TestPlay::resetMidAttemptBringsItemsBack()
{
    f->place(kYellowHouse, 26);
    f->place(11, 37);
    f->place(25, 40);
    QTest::mouseClick(f->find<QPushButton>(u"btnClean"_s), Qt::LeftButton);
    verifyFreshBoard();
    QCOMPARE(f->state.Score(), 0);
    // The count must restart along with the score, since the verdict depends on the number of
    // placements.
    QCOMPARE(f->state.PlaceCount(), 0);
    // The new attempt plays as the first did.
    f->place(kYellowHouse, 26);
    QCOMPARE(f->state.Score(), 4);
    QCOMPARE(f->text(u"lblErrors"_s), u"Сумма очков=4"_s);
}

void TestPlay::threeResetsInARow()
{
    auto *reset = f->find<QPushButton>(u"btnClean"_s);
    for (int shown : {1, 2, 3}) {
        QTest::mouseClick(reset, Qt::LeftButton);
        QCOMPARE(f->text(u"lblPopytka"_s), attemptsLine(shown));
    }
    // The state counts the attempt now under way, while after a reset the line shows those already
    // ended: three resets give 3 on the line and 4 here.
    QCOMPARE(f->state.Attempts(), 4);
    verifyFreshBoard();
}

void TestPlay::attemptsLineCountsTheSecondAttemptAtItsVerdict()
{
    QTest::mouseClick(f->find<QPushButton>(u"btnClean"_s), Qt::LeftButton);
    QCOMPARE(f->text(u"lblPopytka"_s), u"Количество попыток: 1"_s);
    solve();
    // The verdict itself moves the line from 1 to 2, with no further reset.
    QCOMPARE(f->text(u"lblPopytka"_s), u"Количество попыток: 2"_s);
    QCOMPARE(f->text(u"lblAnswer"_s), u"ОТВЕТ ВЕРНЫЙ!"_s);
}

void TestPlay::entrantTextSurvivesDropsVerdictsAndResets()
{
    const QStringList fields{u"Edit_Family"_s, u"Edit_School"_s, u"Edit1"_s};
    const QStringList typed{u"Иванова"_s, u"№ 57"_s, u"7 «Б»"_s};
    // Typed key by key, Cyrillic included, as a keyboard layout delivers it.
    for (int i = 0; i < fields.size(); ++i) {
        // The key code is unknown, so the field has just the event's text to go by. One QChar per
        // event is enough for these strings; a character made of a surrogate pair would be split
        // in two.
        for (QChar ch : typed[i])
            QTest::sendKeyEvent(QTest::Click, f->find<QLineEdit>(fields[i]), Qt::Key_unknown,
                                QString(ch), Qt::NoModifier);
    }
    // A wrong drop first; solve() then drops the same item again on cell 26 and covers cell 30.
    f->place(kYellowHouse, 30);
    solve();
    QTest::mouseClick(f->find<QPushButton>(u"btnClean"_s), Qt::LeftButton);
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(f->find<QLineEdit>(fields[i])->text(), typed[i]);
}

void TestPlay::resetKeepsTheCurrentPage()
{
    auto *pages = f->find<QTabWidget>(u"PageControl1"_s);
    // Checks the starting point: the window is on page 1, so a reset that jumped back to page 0
    // would be noticed.
    QCOMPARE(pages->currentIndex(), 1);
    QTest::mouseClick(f->find<QPushButton>(u"btnClean"_s), Qt::LeftButton);
    QCOMPARE(pages->currentIndex(), 1);
}

// Supplies main(). The moc file is included below because the Q_OBJECT class is defined in a
// source file, not in a header.
QTEST_MAIN(TestPlay)
#include "tst_play.moc"

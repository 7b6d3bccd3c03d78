// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The hand without a window: each move handed to it and the one outcome it gives back, for the
// pointers' gesture, the keyboard's walk and picks, the focus frame, the taken marks, the
// placements and their words, the verdict, the reset, and the moves it must refuse. The words
// expected are written here as a player hears them.
#include "boardtext.h"
#include "hand.h"

#include <QtTest>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

// Drives a Hand with scripted moves over a real AttemptState and compares the last outcome, the
// board and the hand's own phase, item and focus with what a row or step expects. Boards go in and
// come out as strings, so a whole position is one comparison. A Game carries the shared state: its
// clock, its attempt and the hand that changes that attempt. The table-driven tests build a new
// Game per row, while the longer tests play step after step on one Game, where a later check rests
// on the moves before it. The metatype declarations let the tables hold these types as columns.
Q_DECLARE_METATYPE(kveldor::Move)
Q_DECLARE_METATYPE(kveldor::Place)
Q_DECLARE_METATYPE(kveldor::Hand::Phase)
Q_DECLARE_METATYPE(kveldor::Key)
Q_DECLARE_METATYPE(kveldor::Cursor)
Q_DECLARE_METATYPE(kveldor::Verdict)
Q_DECLARE_METATYPE(kveldor::Input)
Q_DECLARE_METATYPE(kveldor::Group)

namespace kveldor {
// QCOMPARE finds this by argument-dependent lookup, so it has to stand in the namespace of Place;
// elsewhere a failed comparison would not print the two places. The index printed counts from 0
// within its group: cell 26 reads "board 0" and item 3 "palette 2". QtTest takes over the returned
// buffer and frees it, hence QTest::toString rather than a pointer into a local string.
char *toString(const Place &place)
{
    const char *group = place.group == Group::Palette ? "palette"
                        : place.group == Group::Board ? "board"
                                                      : "none";
    return QTest::toString(QStringLiteral("%1 %2").arg(QLatin1String(group)).arg(place.index));
}
} // namespace kveldor

namespace {

// A run of the game on a clock that stands still at 10:00:00 until the test moves it, with the
// solution page shown and the board laid out as `boardText` says (boardtext.h).
struct Game
{
    // Members are initialised in the order declared: the time first, then the state whose clock
    // reads it, then the hand that works on the state. Keep this order when adding members.
    double now = timeOfDay(10, 0, 0);
    // The clock reads `now` at each call, so a test moves time by assigning g.now between two
    // moves. The lambda holds the address of this Game; a copied Game would go on reading the time
    // of the one it was copied from, so a Game is built in place and not copied.
    AttemptState state{[this] { return now; }};
    // The hand works on this very `state`, which is why the tests can read the effect of a move
    // from g.state and g.board().
    Hand hand{state};

    // An empty `boardText` leaves all cells blank. The constructor is explicit so that a board
    // string does not turn into a Game unasked.
    explicit Game(const QString &boardText = {}, bool solutionShown = true)
    {
        // The attempt has to be started before items are laid: a refused placement ends the
        // program in layBoard.
        state.StartWork();
        // The items go straight to the state and not through the hand, so the setup makes no
        // outcome and says no words. They do count as placements: a full board string gives a
        // PlaceCount of 25.
        layBoard(state, boardText);
        if (solutionShown)
            hand.take(Move::page(true));
    }
    // One move, with its own outcome. The overload for lists shows just the last outcome, so a
    // test that must look at a step in between plays that step alone.
    Outcome play(const Move &move) { return hand.take(move); }
    // Plays all of `moves`; returns the last outcome and gathers every word said.
    Outcome play(const QList<Move> &moves, QStringList *words = nullptr, QString *takes = nullptr)
    {
        // An empty list of moves is allowed and gives a default outcome; some rows use one when
        // the starting position itself is under test.
        Outcome last;
        for (const Move &move : moves) {
            last = hand.take(move);
            if (words)
                *words << last.words;
            // One letter per move, in order: an Alt press, a drag and a lift of the mouse give
            // ".t.", which tells at which move the input was used up.
            if (takes)
                *takes += last.takesInput ? u't' : u'.';
        }
        return last;
    }
    // Inside Game this name hides the free function board(), which turns a string into its printed
    // form; this one prints what the state shows now.
    QString board() const { return boardOf(state); }
};

// The place of a palette slot, 1 to 25, as a zero-based index: item(3) is {Palette, 2}. The range
// is not checked here.
Place item(int slot)
{
    return {Group::Palette, slot - kFirstSlot};
}
// The place of a board cell, numbered 26 to 50, as a zero-based index: cell(30) is {Board, 4},
// house 5 of the first row.
Place cell(int number)
{
    return {Group::Board, number - kFirstCell};
}

// The pointers' moves, all around one press point; a finger is touch point 7 unless told.
const QPoint kAt(100, 100);
constexpr int kFinger = 7;
// A mouse or a pen gets -1 whatever the caller gives, so the helpers below can share one signature
// and keep the finger as a default argument.
int fingerOf(Input input, int finger)
{
    return input == Input::Touch ? finger : -1;
}
// Slot 0 stands for a press on no item. Alt is held by default because the mouse needs it to arm;
// the rows that show a finger doing without it pass false. `points` is the number of touch points
// in the event, and changing it means writing out the finger before it.
Move down(Input input, int slot, Button button = Button::Primary, bool alt = true,
          int finger = kFinger, int points = 1)
{
    return Move::press(input, slot, kAt, button, alt, fingerOf(input, finger), points);
}
// The offset counts from the press point and not from the move before: {6, 0} and then {7, 0} is
// one pixel further. The cell under the pointer is told separately, 0 for none, and need not fit
// the offset, so a six-pixel travel can already be over cell 26.
Move to(Input input, QPoint offset, int overCell = 0, int finger = kFinger, int points = 1)
{
    return Move::travel(input, kAt + offset, overCell, fingerOf(input, finger), points);
}
// The cell has no default here, since it decides whether the lift places the item or drops it
// nowhere; 0 is a lift off the cells.
Move up(Input input, QPoint offset, int overCell, Button button = Button::Primary,
        int finger = kFinger, int points = 1)
{
    return Move::lift(input, kAt + offset, overCell, button, fingerOf(input, finger), points);
}
// The digit counts with Key::Digit alone; the other keys leave it at 0. With Key::Digit, 0 is a
// real key, the one that reads a row of the board.
Move keyOn(Place place, Key key, int digit = 0)
{
    return Move::keyOn(place, key, digit);
}
// Space and Enter are the same key to the hand, so the rows named after either use this.
Move select(Place place)
{
    return Move::keyOn(place, Key::Select);
}
// The platform's repeat of key `move`, held down.
Move held(Move move)
{
    // `move` is a copy, so the same press can stand in a row's setup and its repeat in the row's
    // last move.
    move.repeat = true;
    return move;
}

constexpr Input M = Input::Mouse;
constexpr Input T = Input::Touch;
constexpr Input P = Input::Pen;
constexpr int kYellow = 3; // "Жёлтый дом", whose cell is 26
constexpr int kGreen = 4;  // "Зелёный дом"

// The solution: all 25 items on their right cells. The two literals join into one string, and as
// it is already in the printed form it serves both as a board to start from and as a board to
// expect.
const QString kSolved = u"Ye Bl Re Gr Wh | No Da En Ge Sw | Ca Ho Ro Fi Do | Wa Te Mi Co Be |"
                        u" Du Ma Pm Rt Wi"_s;

} // namespace

// Qt Test runs the private slots in the order declared, initTestCase before the rest. A slot with
// a partner ending in _data runs once for each row that partner adds, so a new table test needs
// both names here.
class TestHand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pointerGesture_data();
    void pointerGesture();
    void keyboardPicksAndPlaces();
    void keyboardWalk_data();
    void keyboardWalk();
    void tabEntersAGrid_data();
    void tabEntersAGrid();
    void digitPlacesOnTheItemsRow_data();
    void digitPlacesOnTheItemsRow();
    void digitZeroReadsTheBoardsRow();
    void boardIsEnteredWithTheItemSaidOnce();
    void focusFrame();
    void keyOnAnotherPictureTakesTheFrameAlong();
    void marks_data();
    void marks();
    void lastPlacement_data();
    void lastPlacement();
    void resetPutsEverythingBack();
    void noMove_data();
    void noMove();
};

// Without this the expected lines would depend on the machine: a duration that Russian writes as
// "00:20:30" is "0:20:30" in US English.
void TestHand::initTestCase()
{
    // The time lines are written in the process locale: the Russian one here.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

// The rows start from an empty board with the solution page shown, so the board column is the
// whole result of the gesture: "" means nothing was placed, "Ye" that the yellow house is on cell
// 26.
void TestHand::pointerGesture_data()
{
    // The type given for a column has to be the very type streamed into it and fetched from it
    // later. QList{down(...)} deduces QList<Move>, so the rows need not name it.
    QTest::addColumn<QList<Move>>("moves");
    QTest::addColumn<QString>("takes"); // per move: 't' the input is used up, '.' it goes on
    QTest::addColumn<Hand::Phase>("phase");
    QTest::addColumn<int>("item");
    QTest::addColumn<Cursor>("cursor"); // the last move's
    // A plain literal can be streamed into this column because QtTest turns a const char pointer
    // into a QString.
    QTest::addColumn<QString>("board");
    QTest::addColumn<QStringList>("words"); // all the moves'
    using Ph = Hand::Phase;
    using B = Button;
    // Armed is a press on an item that has not travelled far enough yet; Dragging starts once it
    // has. The item counts as in hand in both, so those rows expect its slot, and 0 goes with
    // Empty.
    const Ph E = Ph::Empty, A = Ph::Armed, D = Ph::Dragging;
    // Restore is expected where a drag ends, since a drag has changed the pointer's shape. A press
    // given up before the threshold changed nothing and so expects Keep.
    const Cursor keep = Cursor::Keep, restore = Cursor::Restore;
    const QStringList none;
    const QStringList yellowOn26{u"Дом 1: Жёлтый дом"_s};
    // The return type is written out because the lambda would otherwise return by value, and a
    // QTestData cannot be copied.
    auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    // The mouse: the left button with Alt arms, on the solution page alone; the press and every
    // lift go on to Qt, which keeps its implicit grab until the pressed widget gets the release.
    row("mouse: Alt+left arms") << QList{down(M, kYellow)} << "." << A << kYellow << keep << ""
                                << none;
    row("mouse: left without Alt") << QList{down(M, kYellow, B::Primary, false)} << "." << E << 0
                                   << keep << "" << none;
    row("mouse: right with Alt") << QList{down(M, kYellow, B::Secondary)} << "." << E << 0 << keep
                                 << "" << none;
    row("mouse: middle with Alt") << QList{down(M, kYellow, B::Other)} << "." << E << 0 << keep
                                  << "" << none;
    row("mouse: on no item") << QList{down(M, 0)} << "." << E << 0 << keep << "" << none;
    // The Game opens on the solution page, so the row turns back to the conditions first. The same
    // Alt press that arms in the first row then goes on to Qt.
    row("mouse: conditions page shown")
        << QList{Move::page(false), down(M, kYellow)} << ".." << E << 0 << keep << "" << none;
    // Five pixels along one axis are enough. The press is passed on and the move that crosses the
    // threshold is used up, hence ".t"; with no cell under the pointer the shape is NoDrop.
    row("mouse: 5 right drags") << QList{down(M, kYellow), to(M, {5, 0})} << ".t" << D << kYellow
                                << Cursor::NoDrop << "" << none;
    row("mouse: 5 left drags") << QList{down(M, kYellow), to(M, {-5, 0})} << ".t" << D << kYellow
                               << Cursor::NoDrop << "" << none;
    row("mouse: 5 down drags") << QList{down(M, kYellow), to(M, {0, 5})} << ".t" << D << kYellow
                               << Cursor::NoDrop << "" << none;
    row("mouse: 5 up drags") << QList{down(M, kYellow), to(M, {0, -5})} << ".t" << D << kYellow
                             << Cursor::NoDrop << "" << none;
    // The axes are measured one by one: 4 and 4 make a sum of 8 and a straight line of about 5.7,
    // and still the item is just armed. Measuring by either of those would start the drag here.
    // Being over cell 26 makes no difference.
    row("mouse: 4 and 4 does not") << QList{down(M, kYellow), to(M, {4, 4}, 26)} << ".." << A
                                   << kYellow << keep << "" << none;
    row("mouse: -4 and -4 does not") << QList{down(M, kYellow), to(M, {-4, -4})} << ".." << A
                                     << kYellow << keep << "" << none;
    // Two travels in one drag: the first, over no cell, shows NoDrop, the second, over cell 26,
    // changes it to Drag. The row checks the last shape.
    row("mouse: over a cell, the drop cursor")
        << QList{down(M, kYellow), to(M, {6, 0}), to(M, {90, 200}, 26)} << ".tt" << D << kYellow
        << Cursor::Drag << "" << none;
    row("mouse: lift on a cell places")
        << QList{down(M, kYellow), to(M, {6, 0}, 26), up(M, {6, 0}, 26)} << ".t." << E << 0
        << restore << "Ye" << yellowOn26;
    row("mouse: lift off the cells")
        << QList{down(M, kYellow), to(M, {6, 0}), up(M, {6, 0}, 0)} << ".t." << E << 0 << restore
        << "" << none;
    // The lift is over cell 26, yet nothing is placed: a press that never became a drag is a
    // click, wherever it ends.
    row("mouse: lift before the threshold")
        << QList{down(M, kYellow), to(M, {4, 4}), up(M, {4, 4}, 26)} << "..." << E << 0 << keep
        << "" << none;
    // The drag was started with the left button, but the right button's lift ends it as well and
    // places the item: cell 30 is house 5 of the first row.
    row("mouse: the right button drops")
        << QList{down(M, kYellow), to(M, {6, 0}, 30), up(M, {6, 0}, 30, B::Secondary)} << ".t."
        << E << 0 << restore << ".. .. .. .. Ye"
        << QStringList{u"Дом 5: Жёлтый дом"_s};
    // A lift of any further button is passed on and leaves the item in hand, with the pointer's
    // shape as it was.
    row("mouse: another button's lift")
        << QList{down(M, kYellow), to(M, {6, 0}, 26), up(M, {6, 0}, 26, B::Other)} << ".t." << D
        << kYellow << keep << "" << none;
    row("mouse: Escape cancels")
        << QList{down(M, kYellow), to(M, {6, 0}, 26), Move::escape(false)} << ".tt" << E << 0
        << restore << "" << none;
    row("mouse: Escape with Alt does not")
        << QList{down(M, kYellow), to(M, {6, 0}, 26), Move::escape(true)} << ".t." << D << kYellow
        << keep << "" << none;
    // Escape also gives up a press that has not become a drag, and is used up by it; the shape was
    // never changed, so there is none to restore.
    row("mouse: Escape before the threshold") << QList{down(M, kYellow), Move::escape(false)}
                                              << ".t" << E << 0 << keep << "" << none;
    // The kind of input that armed the item owns the gesture. The mouse travels 20 pixels, four
    // times the threshold, and lifts over a cell, but the finger's item stays armed.
    row("mouse: its moves are not the finger's")
        << QList{down(T, kYellow), to(M, {20, 0}, 26), up(M, {20, 0}, 26)} << "t.." << A
        << kYellow << keep << "" << none;
    // A second kind of input cannot take over: the press on the green house is passed on and the
    // yellow one stays in hand.
    row("mouse: a press during a finger's drag")
        << QList{down(T, kYellow), to(T, {6, 0}), down(M, kGreen)} << "tt." << D << kYellow
        << keep << "" << none;
    row("mouse: a touch cancel does not end its drag")
        << QList{down(M, kYellow), to(M, {6, 0}), Move::pointerLost(T)} << ".t." << D << kYellow
        << keep << "" << none;

    // A finger: one on an item arms, with no modifier; its moves and lifts are used up, so
    // that Qt makes no mouse events of them.
    row("finger: on an item arms") << QList{down(T, kYellow, B::Primary, false)} << "t" << A
                                   << kYellow << keep << "" << none;
    // Two touch points in one event are no pick, even with the first of them on an item, so the
    // event is left for others to use.
    row("finger: two at once take nothing")
        << QList{down(T, kYellow, B::Primary, false, kFinger, 2)} << "." << E << 0 << keep << ""
        << none;
    row("finger: below the threshold") << QList{down(T, kYellow), to(T, {4, 4})} << "tt" << A
                                       << kYellow << keep << "" << none;
    row("finger: drag and lift on a cell")
        << QList{down(T, kYellow), to(T, {0, 6}, 26), up(T, {0, 6}, 26)} << "ttt" << E << 0
        << restore << "Ye" << yellowOn26;
    row("finger: lift off the cells")
        << QList{down(T, kYellow), to(T, {0, 6}), up(T, {0, 6}, 0)} << "ttt" << E << 0 << restore
        << "" << none;
    // A second finger gives the drag up rather than placing the item, although the first was over
    // cell 26. The new press is used up but does not arm the green house.
    row("finger: a second one comes down")
        << QList{down(T, kYellow), to(T, {6, 0}, 26), down(T, kGreen, B::Primary, false, 8)}
        << "ttt" << E << 0 << restore << "" << none;
    // Here the second finger shows up as a point count of 2 in a travel, not as a press of its
    // own. The drag ends all the same, but this event is passed on.
    row("finger: a second one in the same event")
        << QList{down(T, kYellow), to(T, {6, 0}), to(T, {7, 0}, 26, kFinger, 2)} << "tt." << E << 0
        << restore << "" << none;
    // Finger 8 lifts over cell 26 while finger 7 holds the item. A lift places only for the finger
    // that pressed; this one ends the drag with nothing placed.
    row("finger: lifted by another finger")
        << QList{down(T, kYellow), to(T, {6, 0}, 26), up(T, {6, 0}, 26, B::Primary, 8)} << "tt."
        << E << 0 << restore << "" << none;
    row("finger: the touch sequence cancelled")
        << QList{down(T, kYellow), to(T, {6, 0}, 26), Move::pointerLost(T)} << "tt." << E << 0
        << restore << "" << none;
    row("finger: a press during the mouse's press")
        << QList{down(M, kYellow), down(T, kGreen)} << ".." << A << kYellow << keep << "" << none;

    // A pen: its tip arms; a barrel button is not the tip and changes nothing.
    row("pen: the tip arms") << QList{down(P, kYellow)} << "t" << A << kYellow << keep << ""
                             << none;
    row("pen: a barrel button alone") << QList{down(P, kYellow, B::Secondary)} << "." << E << 0
                                      << keep << "" << none;
    row("pen: below the threshold") << QList{down(P, kYellow), to(P, {4, 0})} << "tt" << A
                                    << kYellow << keep << "" << none;
    row("pen: drag and lift on a cell")
        << QList{down(P, kYellow), to(P, {0, -6}, 26), up(P, {0, -6}, 26)} << "ttt" << E << 0
        << restore << "Ye" << yellowOn26;
    // The pen differs from the mouse here: the second button's lift neither places nor ends the
    // drag, as the tip is still down. It is used up nevertheless.
    row("pen: a barrel button's lift")
        << QList{down(P, kYellow), to(P, {0, -6}, 26), up(P, {0, -6}, 26, B::Secondary)} << "ttt"
        << D << kYellow << keep << "" << none;
    row("pen: a press during the mouse's drag")
        << QList{down(M, kYellow), to(M, {6, 0}), down(P, kGreen)} << ".t." << D << kYellow
        << keep << "" << none;
}

void TestHand::pointerGesture()
{
    QFETCH(QList<Move>, moves);
    QFETCH(QString, takes);
    QFETCH(Hand::Phase, phase);
    QFETCH(int, item);
    QFETCH(Cursor, cursor);
    QFETCH(QString, board);
    QFETCH(QStringList, words);
    Game g;
    QStringList said;
    QString taken;
    const Outcome last = g.play(moves, &said, &taken);
    // Compared first, because it covers all the moves in turn, while the checks of the phase and
    // the item see just the end of the gesture.
    QCOMPARE(taken, takes);
    QCOMPARE(g.hand.phase(), phase);
    QCOMPARE(g.hand.item(), item);
    QCOMPARE(last.cursor, cursor);
    // The local string `board` hides the function of that name, so the function is called through
    // the global scope, where the using directive makes it visible.
    QCOMPARE(g.board(), ::board(board));
    QCOMPARE(said, words);
    // A pointer's item is never marked, and a pointer's put-back is never said.
    QCOMPARE(last.marked, 0);
}

// One game played through, step by step: the marks, scores and covered items expected further down
// come from the steps above, so a step put in between changes the numbers after it.
void TestHand::keyboardPicksAndPlaces()
{
    Game g;
    // A pick: marked, said, the frame shown on it.
    Outcome o = g.play(select(item(2)));
    QVERIFY(o.moved);
    QVERIFY(o.takesInput);
    QCOMPARE(g.hand.phase(), Hand::Phase::Holding);
    QCOMPARE(g.hand.item(), 2);
    QCOMPARE(o.marked, 2);
    QCOMPARE(o.unmarked, 0);
    QCOMPARE(o.words, QStringList{u"Взята картинка Голубой дом"_s});
    QVERIFY(!o.cue);
    QVERIFY(o.frameChanged);
    QCOMPARE(o.framed, item(2));

    // Another pick: the new pick said first, then the one put back.
    o = g.play(select(item(kYellow)));
    QCOMPARE(g.hand.item(), kYellow);
    QCOMPARE(o.marked, kYellow);
    QCOMPARE(o.unmarked, 2);
    // The parentheses around the list are needed: QCOMPARE is a macro, and a comma inside braces
    // alone would split it into further arguments.
    QCOMPARE(o.words, (QStringList{u"Взята картинка Жёлтый дом"_s,
                                   u"Картинка Голубой дом возвращена на место"_s}));

    // Space on a cell places what is in hand there.
    g.play(Move::focus(cell(28)));
    o = g.play(select(cell(28)));
    QVERIFY(o.moved);
    QCOMPARE(g.hand.phase(), Hand::Phase::Empty);
    QCOMPARE(o.unmarked, kYellow);
    QCOMPARE(o.marked, 0);
    QCOMPARE(o.placedCell, 28);
    QCOMPARE(o.placedSlot, kYellow);
    // A right placement is worth 4 points and a wrong one takes 1 away. The yellow house belongs
    // on cell 26, so on cell 28 it makes the score 0 - 1 = -1.
    QCOMPARE(o.placement.score, -1);
    QCOMPARE(o.lines.score, u"Сумма очков=-1"_s);
    // The verdict line stays empty until the 25th item is placed.
    QVERIFY(o.lines.verdict.isEmpty());
    // The words say it; the focused cell's new name is told after them.
    QCOMPARE(o.words, QStringList{u"Дом 3: Жёлтый дом"_s});
    QVERIFY(o.focusRenamed);
    QVERIFY(!o.cue);
    QVERIFY(!o.focusMoves); // the cell keeps the focus
    QCOMPARE(g.board(), board(u".. .. Ye"_s));

    // With nothing in hand: a cue, and nothing changes.
    o = g.play(select(cell(28)));
    QVERIFY(o.moved);
    QVERIFY(o.cue);
    QCOMPARE(o.words, QStringList{u"Картинка не взята"_s});
    QCOMPARE(g.board(), board(u".. .. Ye"_s));

    // A cell covered: what it showed is said.
    g.play(select(item(kGreen)));
    o = g.play(select(cell(28)));
    QCOMPARE(o.placement.coveredSlot, kYellow);
    QCOMPARE(o.words, QStringList{u"Дом 3: Зелёный дом вместо картинки Жёлтый дом"_s});
    QCOMPARE(g.board(), board(u".. .. Gr"_s));
    // Covering does not take back the score of the covered item: the yellow house's -1 stays, and
    // the green one, whose cell is 29, adds another.
    QCOMPARE(g.state.Score(), -2);

    // Space on a cell while a pointer carries an item puts nothing there.
    g.play(QList{down(M, 5), to(M, {9, 0})});
    o = g.play(select(cell(28)));
    // Cell 0 means that the move placed nothing. The drag itself goes on, as the next check shows.
    QCOMPARE(o.placedCell, 0);
    QCOMPARE(g.hand.phase(), Hand::Phase::Dragging);
    QCOMPARE(g.board(), board(u".. .. Gr"_s));
}

// The board strings here serve to take items out of the palette; on which cell those items stand
// does not matter for the palette's rows. A `to` equal to `from` means that the focus could not
// move.
void TestHand::keyboardWalk_data()
{
    QTest::addColumn<bool>("repeat"); // the key's repeat, held down
    QTest::addColumn<QString>("board"); // the items on it are gone from the palette
    QTest::addColumn<Place>("from");
    QTest::addColumn<Key>("key");
    QTest::addColumn<int>("digit");
    QTest::addColumn<Place>("to"); // where the focus goes; `from` itself: the edge's cue
    const QString none;
    // The repeat flag is streamed here as the first column, so the rows go on with the board and
    // those of a single key press need not mention it.
    auto row = [](const char *name, bool repeat = false) -> QTestData & {
        return QTest::newRow(name) << repeat;
    };

    row("palette: Right") << none << item(1) << Key::Right << 0 << item(2);
    // Slots 2 and 3 are placed, so the step to the right goes from 1 straight to 4.
    row("palette: Right passes placed items") << u"Bl Ye"_s << item(1) << Key::Right << 0
                                              << item(4);
    row("palette: Right at the row's end") << none << item(5) << Key::Right << 0 << item(5);
    // Slot 5 is the last of the row and is placed. The walk looks to the end of its own row, finds
    // nothing and stays, rather than going on to slot 6.
    row("palette: Right, only placed items further") << u"Re"_s << item(4) << Key::Right << 0
                                                     << item(4);
    row("palette: Left at the row's start, no wrap") << none << item(6) << Key::Left << 0
                                                     << item(6);
    row("palette: Left") << none << item(10) << Key::Left << 0 << item(9);
    // The column under slot 1 is 6, 11, 16, 21. With 6 and 11 placed, the first one left is 16.
    row("palette: Down passes placed items") << u"En Ho"_s << item(1) << Key::Down << 0
                                             << item(16);
    row("palette: Up at the top") << none << item(3) << Key::Up << 0 << item(3);
    row("palette: Up") << none << item(13) << Key::Up << 0 << item(8);
    row("palette: Home, the first still there") << u"Wh"_s << item(4) << Key::RowStart << 0
                                                << item(2);
    row("palette: Home already first") << u"Wh"_s << item(2) << Key::RowStart << 0 << item(2);
    row("palette: End") << none << item(2) << Key::RowEnd << 0 << item(5);
    row("palette: End, the last still there") << u"Re"_s << item(2) << Key::RowEnd << 0
                                              << item(4);
    row("palette: End already last") << none << item(10) << Key::RowEnd << 0 << item(10);
    row("palette: Ctrl+Home") << u"Wh"_s << item(13) << Key::GridStart << 0 << item(2);
    row("palette: Ctrl+Home already there") << u"Wh"_s << item(2) << Key::GridStart << 0
                                            << item(2);
    row("palette: Ctrl+End") << u"Wi"_s << item(1) << Key::GridEnd << 0 << item(24);
    row("palette: Ctrl+End already there") << none << item(25) << Key::GridEnd << 0 << item(25);
    // Slot 18 is in the third column, which starts with 3, 8, 13. Slot 3 is placed, so the top of
    // the column is now 8.
    row("palette: PageUp") << u"Ye"_s << item(18) << Key::ColumnStart << 0 << item(8);
    row("palette: PageUp already there") << none << item(3) << Key::ColumnStart << 0 << item(3);
    row("palette: PageDown") << none << item(3) << Key::ColumnEnd << 0 << item(23);
    // Here the bottom of the column is missing: "Pm" is slot 23, so the last one still there is
    // 18. The leading bars put it on the fifth row.
    row("palette: PageDown, the last still there") << u"| | | | .. .. Pm"_s << item(3)
                                                   << Key::ColumnEnd << 0 << item(18);
    row("palette: PageDown already there") << none << item(23) << Key::ColumnEnd << 0 << item(23);

    // The board: every cell takes the focus, blank or not.
    row("board: Right over a filled cell") << u"Ye Bl"_s << cell(26) << Key::Right << 0
                                           << cell(27);
    // Cell 30 ends the first row. Cell 31 starts the next one, but the walk does not run on into
    // it.
    row("board: Right at the edge") << none << cell(30) << Key::Right << 0 << cell(30);
    row("board: Left at the edge") << none << cell(31) << Key::Left << 0 << cell(31);
    row("board: Down") << none << cell(26) << Key::Down << 0 << cell(31);
    row("board: Down at the edge") << none << cell(46) << Key::Down << 0 << cell(46);
    row("board: Up at the edge") << none << cell(26) << Key::Up << 0 << cell(26);
    row("board: Home") << none << cell(33) << Key::RowStart << 0 << cell(31);
    row("board: Home already first") << none << cell(31) << Key::RowStart << 0 << cell(31);
    row("board: End") << none << cell(31) << Key::RowEnd << 0 << cell(35);
    row("board: Ctrl+Home") << none << cell(40) << Key::GridStart << 0 << cell(26);
    row("board: Ctrl+Home already there") << none << cell(26) << Key::GridStart << 0 << cell(26);
    row("board: Ctrl+End") << none << cell(40) << Key::GridEnd << 0 << cell(50);
    row("board: Ctrl+End already there") << none << cell(50) << Key::GridEnd << 0 << cell(50);
    row("board: PageUp") << none << cell(43) << Key::ColumnStart << 0 << cell(28);
    row("board: PageDown") << none << cell(28) << Key::ColumnEnd << 0 << cell(48);
    row("board: PageDown already there") << none << cell(48) << Key::ColumnEnd << 0 << cell(48);
    // On the board a digit moves the focus within the row instead of placing: cell 33 is in the
    // row 31 to 35, and house 5 of it is 31 + 5 - 1 = 35.
    row("board: digit 5, house 5 of the row") << none << cell(33) << Key::Digit << 5 << cell(35);
    row("board: digit 1, house 1 of the row") << none << cell(48) << Key::Digit << 1 << cell(46);

    // A key held down: the arrows and the rest walk on at every repeat, as in any grid.
    const bool repeat = true;
    row("palette: Right held", repeat) << none << item(1) << Key::Right << 0 << item(2);
    row("palette: Right held, passing placed items", repeat) << u"Bl Ye"_s << item(1)
                                                            << Key::Right << 0 << item(4);
    row("palette: Right held at the row's end", repeat) << none << item(5) << Key::Right << 0
                                                        << item(5);
    row("palette: Up held", repeat) << none << item(13) << Key::Up << 0 << item(8);
    row("palette: End held", repeat) << none << item(2) << Key::RowEnd << 0 << item(5);
    row("palette: Ctrl+Home held", repeat) << u"Wh"_s << item(13) << Key::GridStart << 0
                                           << item(2);
    row("board: Left held", repeat) << none << cell(30) << Key::Left << 0 << cell(29);
    row("board: Down held", repeat) << none << cell(26) << Key::Down << 0 << cell(31);
    row("board: Down held at the edge", repeat) << none << cell(46) << Key::Down << 0 << cell(46);
    row("board: PageUp held", repeat) << none << cell(43) << Key::ColumnStart << 0 << cell(28);
}

void TestHand::keyboardWalk()
{
    QFETCH(bool, repeat);
    QFETCH(QString, board);
    QFETCH(Place, from);
    QFETCH(Key, key);
    QFETCH(int, digit);
    QFETCH(Place, to);
    Game g(board);
    // The focus is reported first, as a window would do it, so that the key is played on the
    // picture the hand takes for focused.
    g.play(Move::focus(from));
    const QString before = g.board();
    const Move move = keyOn(from, key, digit);
    const Outcome o = g.play(repeat ? held(move) : move);
    QVERIFY(o.moved);
    QVERIFY(o.takesInput);
    QCOMPARE(g.hand.focus(), to);
    // An edge is still a move, since it gives a cue and names the grid whose edge it is; the focus
    // stays where it was.
    if (to == from) {
        QVERIFY(!o.focusMoves);
        QVERIFY(o.cue);
        QCOMPARE(o.words, QStringList{from.group == Group::Board ? u"Край доски"_s
                                                                 : u"Край палитры"_s});
    } else {
        // The focused picture says itself.
        QVERIFY(o.focusMoves);
        QCOMPARE(o.focus, to);
        QVERIFY(!o.focusAfterWords);
        QVERIFY(o.words.isEmpty());
    }
    // Walking must change neither the board nor what is in hand.
    QCOMPARE(g.board(), before);
    QCOMPARE(g.hand.phase(), Hand::Phase::Empty);
}

void TestHand::tabEntersAGrid_data()
{
    // Where Tab or Shift+Tab brings the focus into `group` after `moves`, on a board laid out as
    // `board`.
    QTest::addColumn<QString>("board");
    QTest::addColumn<QList<Move>>("moves");
    QTest::addColumn<Group>("group");
    QTest::addColumn<Place>("entry");
    const QString none;
    const Move pick = select(item(kYellow));
    // Leaves the palette, so that the entry expected there comes from what the hand remembers and
    // not from where the focus is.
    const Move onTheBoard = Move::focus(cell(30));
    auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    row("nothing in hand: the palette's first item") << none << QList<Move>{} << Group::Palette
                                                     << item(1);
    row("nothing in hand, the first ones placed: the first still there")
        << u"Wh Bl"_s << QList<Move>{} << Group::Palette << item(kYellow);
    row("a picture in hand: that picture") << none << QList{pick, onTheBoard} << Group::Palette
                                           << item(kYellow);
    // The second pick replaces the first as the entry. The picture last in hand counts, not the
    // first one picked.
    row("another picked instead: the new one")
        << none << QList{pick, keyOn(item(kYellow), Key::Right), select(item(kGreen)), onTheBoard}
        << Group::Palette << item(kGreen);
    // Once the picture is put back, slot 3 is not remembered as the palette's last place: the
    // entry is the first item again.
    row("put back by Escape: the first item again")
        << none << QList{pick, Move::escape(false), onTheBoard} << Group::Palette << item(1);
    row("placed from the hand: the first item still there")
        << u"Wh"_s << QList{pick, select(cell(27))} << Group::Palette << item(2);
    // An item carried by a pointer is not a keyboard pick, so it does not become the place where
    // Tab enters.
    row("a pointer's drag: the first item") << none << QList{down(M, kYellow), to(M, {9, 0})}
                                           << Group::Palette << item(1);
    row("the board: its last place, a picture in hand or not")
        << none << QList{pick, onTheBoard, Move::escape(false)} << Group::Board << cell(30);
}

void TestHand::tabEntersAGrid()
{
    QFETCH(QString, board);
    QFETCH(QList<Move>, moves);
    QFETCH(Group, group);
    QFETCH(Place, entry);
    Game g(board);
    g.play(moves);
    // entry() is asked after the moves and is no move itself; it tells where the focus would go in
    // that grid.
    QCOMPARE(g.hand.entry(group), entry);
}

void TestHand::digitPlacesOnTheItemsRow_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("digit");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("words");
    // Where the focus goes on to, told after the words (Group::None: to «Сброс»).
    QTest::addColumn<Place>("focus");

    // A digit on a palette item chooses the house; the row is that of the item's own kind. Slot 18
    // belongs to the fourth row, cells 41 to 45, so house 3 is cell 43.
    QTest::newRow("Молоко to house 3, on to Пиво")
        << QString() << 18 << 3 << u"| | | .. .. Mi"_s << QStringList{u"Дом 3: Молоко"_s}
        << item(19);
    QTest::newRow("the next one still there")
        << u"Be"_s << 18 << 3 << u"Be | | | .. .. Mi"_s << QStringList{u"Дом 3: Молоко"_s}
        << item(20);
    QTest::newRow("a row's last item: on to the next row")
        << QString() << 20 << 2 << u"| | | .. Te"_s << QStringList{u"Дом 2: Чай"_s} << item(21);
    QTest::newRow("house 1, the first row")
        << QString() << 5 << 1 << u"Re"_s << QStringList{u"Дом 1: Красный дом"_s} << item(6);
    // After slot 25 nothing is left further on, so the focus falls back to the nearest item before
    // it, slot 24.
    QTest::newRow("the palette's last item: back to the one before")
        << QString() << 25 << 5 << u"| | | | .. .. .. .. Wi"_s
        << QStringList{u"Дом 5: Winfield"_s} << item(24);
    // The yellow house, slot 3, is covered but does not return to the palette, so the focus goes
    // from slot 2 on to slot 4.
    QTest::newRow("covering a cell")
        << u"Ye"_s << 2 << 1 << u"Bl"_s
        << QStringList{u"Дом 1: Голубой дом вместо картинки Жёлтый дом"_s} << item(4);
    // The palette's last item goes to house 4 of the last row, cell 49, on top of one already
    // there. The 24 right placements give 96 and this wrong one takes 1 away: 95. The clock has
    // not moved, so the total time is zero.
    QTest::newRow("the one item left: the verdict first, «Сброс» takes the focus")
        << u"Ye Bl Re Gr Wh | No Da En Ge Sw | Ca Ho Ro Fi Do | Wa Te Mi Co Be | Du Ma Pm Rt"_s
        << 25 << 4 << u"Ye Bl Re Gr Wh | No Da En Ge Sw | Ca Ho Ro Fi Do | Wa Te Mi Co Be |"
                      u" Du Ma Pm Wi"_s
        << QStringList{u"ОТВЕТ НЕВЕРНЫЙ!"_s,
                       u"Сумма очков=95"_s,
                       u"Количество попыток: 1"_s,
                       u"Время окончания последней папытки: 10:00:00"_s,
                       u"Общее время: 00:00:00"_s,
                       u"Дом 4: Winfield вместо картинки Rothmans"_s}
        << Place{};
}

void TestHand::digitPlacesOnTheItemsRow()
{
    QFETCH(QString, before);
    QFETCH(int, slot);
    QFETCH(int, digit);
    QFETCH(QString, after);
    QFETCH(QStringList, words);
    QFETCH(Place, focus);
    Game g(before);
    g.play(Move::focus(item(slot)));
    const Outcome o = g.play(keyOn(item(slot), Key::Digit, digit));
    QVERIFY(o.moved);
    QVERIFY(o.takesInput);
    QCOMPARE(o.placedSlot, slot);
    // board() brings the row's short string into the full printed form, so a row need write no
    // more cells than it uses.
    QCOMPARE(g.board(), board(after));
    // The result first and alone: a reader hears where the focus went from the focus itself.
    QCOMPARE(o.words, words);
    QVERIFY(!o.cue);
    QCOMPARE(g.hand.focus(), focus);
    QVERIFY(o.focusAfterWords);
    // With no item left in the palette the focus goes to the reset button instead, and then it
    // must not be told to go to a picture too: one of the two flags is set, never both.
    QCOMPARE(o.focusToReset, focus.group == Group::None);
    QCOMPARE(o.focusMoves, focus.group != Group::None);
    if (o.focusMoves)
        QCOMPARE(o.focus, focus);
}

void TestHand::digitZeroReadsTheBoardsRow()
{
    // Two drinks on the board, in houses 1 and 3. Cell 44 is house 4 of the same row and is blank,
    // so the focused cell itself adds nothing to the reading.
    Game g(u"| | | Wa .. Mi"_s);
    g.play(Move::focus(cell(44)));
    Outcome o = g.play(keyOn(cell(44), Key::Digit, 0));
    QVERIFY(o.moved);
    QVERIFY(o.cue);
    QCOMPARE(o.words,
             QStringList{u"Напиток: дом 1 Вода, дом 2 пусто, дом 3 Молоко, дом 4 пусто, "
                         u"дом 5 пусто"_s});
    QVERIFY(!o.focusMoves);
    QCOMPARE(g.hand.focus(), cell(44));
    // On the palette it is no key of the game's.
    g.play(Move::focus(item(1)));
    o = g.play(keyOn(item(1), Key::Digit, 0));
    QVERIFY(!o.moved);
    // The key is passed on, so whatever else the window does with a 0 can still happen.
    QVERIFY(!o.takesInput);
    QVERIFY(o.words.isEmpty());
}

void TestHand::boardIsEnteredWithTheItemSaidOnce()
{
    Game g;
    g.play(Move::focus(item(kYellow)));
    g.play(select(item(kYellow)));
    // Entering the board: what is in hand, as a cue.
    Outcome o = g.play(Move::focus(cell(26)));
    QVERIFY(o.moved);
    QVERIFY(o.cue);
    QCOMPARE(o.words, QStringList{u"В руке картинка Жёлтый дом"_s});
    // Moving on inside the board: the cells say themselves alone.
    o = g.play(Move::focus(cell(27)));
    // The focus was on the board already, so this is a step inside it and no entry.
    QVERIFY(o.words.isEmpty());
    o = g.play(keyOn(cell(27), Key::Down));
    QVERIFY(o.focusMoves);
    QVERIFY(o.words.isEmpty());
    // Out to another control and back: said again.
    g.play(Move::focus({}));
    // The focus was on no picture in between, so this counts as entering the board again although
    // the item in hand is the same.
    o = g.play(Move::focus(cell(32)));
    QCOMPARE(o.words, QStringList{u"В руке картинка Жёлтый дом"_s});
    // Nothing in hand, or a pointer's item: nothing to say.
    g.play(Move::escape(false));
    g.play(Move::focus(item(1)));
    o = g.play(Move::focus(cell(26)));
    QVERIFY(o.words.isEmpty());
    // Back to the palette first: the item in hand is told on entering the board from outside, so
    // without this step the last check would prove nothing about a pointer's item.
    g.play(Move::focus(item(1)));
    g.play(QList{down(M, kYellow), to(M, {9, 0})});
    o = g.play(Move::focus(cell(26)));
    QVERIFY(o.words.isEmpty());
    QVERIFY(!o.cue);
}

void TestHand::focusFrame()
{
    Game g;
    // Hidden at start: a focus change does not frame anything.
    Outcome o = g.play(Move::focus(item(kYellow)));
    QVERIFY(!o.frameChanged);
    QVERIFY(!g.hand.frameShown());
    // Tab shows it on the focused picture.
    o = g.play(Move::tab());
    QVERIFY(o.moved);
    QVERIFY(o.frameChanged);
    QCOMPARE(o.framed, item(kYellow));
    QVERIFY(g.hand.frameShown());
    // It follows the focus, however the focus goes.
    o = g.play(Move::focus(cell(30)));
    QVERIFY(o.frameChanged);
    QCOMPARE(o.framed, cell(30));
    o = g.play(keyOn(cell(30), Key::Left));
    QVERIFY(o.frameChanged);
    QCOMPARE(o.framed, cell(29));
    // A press of any pointer hides it, whatever it presses.
    o = g.play(down(M, 0, Button::Primary, false));
    // This press is on no item and without Alt, so it arms nothing. It still counts as a move,
    // because it hides the frame.
    QVERIFY(o.moved);
    QVERIFY(o.frameChanged);
    // An empty place means that no picture has the frame any more.
    QCOMPARE(o.framed, Place{});
    QVERIFY(!g.hand.frameShown());
    o = g.play(Move::focus(cell(28)));
    // The focus goes on to cell 28 with the frame hidden, and it stays hidden: a focus change
    // moves a frame that is shown but does not bring one back.
    QVERIFY(!o.frameChanged);
    // Any key of the grids shows it again, where the key leaves the focus.
    o = g.play(keyOn(cell(28), Key::Right));
    QVERIFY(o.frameChanged);
    QCOMPARE(o.framed, cell(29));
    // The key has already put the hand's focus on this cell; this is the window's report that it
    // arrived there, and it changes nothing.
    g.play(Move::focus(cell(29)));
    o = g.play(down(T, 0));
    QVERIFY(o.frameChanged);
    QCOMPARE(o.framed, Place{});
    // Shows the frame again, as the finger's press has just hidden it; the pen's press needs a
    // frame to hide.
    g.play(Move::tab());
    o = g.play(down(P, 0));
    QCOMPARE(o.framed, Place{});
    QVERIFY(!g.hand.frameShown());
}

void TestHand::keyOnAnotherPictureTakesTheFrameAlong()
{
    // A key reaches the picture that has the focus even when no focus move said it came there
    // (it came while the window was inactive): the frame, shown, must go there too.
    Game g;
    g.play(Move::focus(item(1)));
    g.play(Move::tab());
    // The last focus told to the hand was item 1, and the key comes from item 3. The hand goes by
    // the place named in the key.
    const Outcome o = g.play(select(item(kYellow)));
    QCOMPARE(g.hand.focus(), item(kYellow));
    QVERIFY(o.frameChanged && o.framed == item(kYellow));
}

void TestHand::marks_data()
{
    QTest::addColumn<QList<Move>>("moves");
    // The two mark columns tell what changes at the last move, not what is marked now: 0 and 0 can
    // go with a pick that is still marked.
    QTest::addColumn<int>("unmarked"); // the last move's
    QTest::addColumn<int>("marked");
    QTest::addColumn<Hand::Phase>("phase");
    QTest::addColumn<QStringList>("words"); // the last move's
    const Move pick = select(item(kYellow));
    const QString back = u"Картинка Жёлтый дом возвращена на место"_s;
    using Ph = Hand::Phase;

    QTest::newRow("pick") << QList{pick} << 0 << kYellow << Ph::Holding
                          << QStringList{u"Взята картинка Жёлтый дом"_s};
    QTest::newRow("pick another") << QList{pick, select(item(kGreen))} << kYellow << kGreen
                                  << Ph::Holding
                                  << QStringList{u"Взята картинка Зелёный дом"_s, back};
    // The mark goes, but nothing is said of putting the picture back, because it went onto the
    // board; the placement's words are all there is.
    QTest::newRow("place by Space") << QList{pick, select(cell(26))} << kYellow << 0 << Ph::Empty
                                    << QStringList{u"Дом 1: Жёлтый дом"_s};
    QTest::newRow("place by a digit")
        << QList{pick, keyOn(item(kYellow), Key::Digit, 2)} << kYellow << 0 << Ph::Empty
        << QStringList{u"Дом 2: Жёлтый дом"_s};
    // Cell 50 is house 5 of the cigarettes' row, not of the houses' own. As the item is off its
    // row, the words name that row as well as the house.
    QTest::newRow("place by the cells' drop handler")
        << QList{pick, Move::drop(50, kYellow)} << kYellow << 0 << Ph::Empty
        << QStringList{u"Дом 5, сигареты: Жёлтый дом"_s};
    // The drop places the green house while the yellow one is in hand. It touches neither the mark
    // nor the pick, so a drop is not the same as placing what is in hand.
    QTest::newRow("another item dropped: the pick stays")
        << QList{pick, Move::drop(26, kGreen)} << 0 << 0 << Ph::Holding
        << QStringList{u"Дом 1: Зелёный дом"_s};
    QTest::newRow("Escape") << QList{pick, Move::escape(false)} << kYellow << 0 << Ph::Empty
                            << QStringList{back};
    QTest::newRow("Escape with Alt") << QList{pick, Move::escape(true)} << 0 << 0 << Ph::Holding
                                     << QStringList{};
    QTest::newRow("reset: the reset's own words")
        << QList{pick, Move::reset()} << kYellow << 0 << Ph::Empty
        << QStringList{u"Доска очищена, все картинки снова в палитре. Количество попыток: 1."_s};
    QTest::newRow("page turned") << QList{pick, Move::page(false)} << kYellow << 0 << Ph::Empty
                                 << QStringList{back};
    QTest::newRow("focus lost") << QList{pick, Move::cancel(Reason::FocusLost)} << kYellow << 0
                                << Ph::Empty << QStringList{back};
    QTest::newRow("window closing") << QList{pick, Move::cancel(Reason::WindowClosing)}
                                    << kYellow << 0 << Ph::Empty << QStringList{back};
    QTest::newRow("a mouse takes another item: unsaid")
        << QList{pick, down(M, kGreen)} << kYellow << 0 << Ph::Armed << QStringList{};
    // The item stays in hand, but it passes from the keyboard to the finger, and a pointer's item
    // has no mark; so the mark goes although the slot is the same.
    QTest::newRow("a finger takes the same item: unsaid")
        << QList{pick, down(T, kYellow)} << kYellow << 0 << Ph::Armed << QStringList{};
    QTest::newRow("a pointer's drag marks nothing")
        << QList{down(M, kYellow), to(M, {9, 0})} << 0 << 0 << Ph::Dragging << QStringList{};
}

void TestHand::marks()
{
    QFETCH(QList<Move>, moves);
    QFETCH(int, unmarked);
    QFETCH(int, marked);
    QFETCH(Hand::Phase, phase);
    QFETCH(QStringList, words);
    Game g;
    const Outcome o = g.play(moves);
    QCOMPARE(o.unmarked, unmarked);
    QCOMPARE(o.marked, marked);
    QCOMPARE(g.hand.phase(), phase);
    QCOMPARE(o.words, words);
    QVERIFY(!o.cue);
}

void TestHand::lastPlacement_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QList<Move>>("moves");
    QTest::addColumn<QString>("after");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QStringList>("words"); // the last move's
    // All but the last cigarette, each item on its right cell: 24 placements, 24 x 4 = 96 points,
    // with cell 50 blank.
    const QString lastRowBut1 = u"Ye Bl Re Gr Wh | No Da En Ge Sw | Ca Ho Ro Fi Do |"
                                u" Wa Te Mi Co Be | Du Ma Pm Rt"_s;
    // The attempt starts at 10:00:00 and the test plays its moves at 10:20:30, so the total is 20
    // minutes and 30 seconds.
    const QStringList finished{u"Количество попыток: 1"_s,
                               u"Время окончания последней папытки: 10:20:30"_s,
                               u"Общее время: 00:20:30"_s};

    QTest::newRow("all 25 right, by a digit")
        << lastRowBut1 << QList{keyOn(item(25), Key::Digit, 5)} << kSolved << Verdict::Right
        << QStringList{u"ОТВЕТ ВЕРНЫЙ!"_s, u"Сумма очков=100"_s} + finished +
               QStringList{u"Дом 5: Winfield"_s};
    // The same last placement by another way, with the same words expected: the verdict does not
    // depend on what placed the item.
    QTest::newRow("all 25 right, by a mouse drag")
        << lastRowBut1 << QList{down(M, 25), to(M, {9, 9}, 50), up(M, {9, 9}, 50)} << kSolved
        << Verdict::Right
        << QStringList{u"ОТВЕТ ВЕРНЫЙ!"_s, u"Сумма очков=100"_s} + finished +
               QStringList{u"Дом 5: Winfield"_s};
    QTest::newRow("the last on a wrong cell, covering: 95")
        << lastRowBut1 << QList{Move::drop(49, 25)}
        << u"Ye Bl Re Gr Wh | No Da En Ge Sw | Ca Ho Ro Fi Do | Wa Te Mi Co Be | Du Ma Pm Wi"_s
        << Verdict::Wrong
        << QStringList{u"ОТВЕТ НЕВЕРНЫЙ!"_s, u"Сумма очков=95"_s} + finished +
               QStringList{u"Дом 4: Winfield вместо картинки Rothmans"_s};
    // The first two houses change places, so 23 items are right and 2 wrong: 23 x 4 - 2 = 90. Here
    // the last item itself is on its right cell, and the verdict is wrong all the same.
    QTest::newRow("two swapped: 90")
        << u"Bl Ye Re Gr Wh | No Da En Ge Sw | Ca Ho Ro Fi Do | Wa Te Mi Co Be | Du Ma Pm Rt"_s
        << QList{Move::drop(50, 25)}
        << u"Bl Ye Re Gr Wh | No Da En Ge Sw | Ca Ho Ro Fi Do | Wa Te Mi Co Be | Du Ma Pm Rt Wi"_s
        << Verdict::Wrong
        << QStringList{u"ОТВЕТ НЕВЕРНЫЙ!"_s, u"Сумма очков=90"_s} + finished +
               QStringList{u"Дом 5: Winfield"_s};
    // The starting board has 23 items and this adds the 24th: 96 points, but with one item still
    // in the palette there is no verdict and the words are the cell's alone.
    QTest::newRow("24 right: 96, no verdict yet")
        << u"Ye Bl Re Gr Wh | No Da En Ge Sw | Ca Ho Ro Fi Do | Wa Te Mi Co Be | Du Ma Pm"_s
        << QList{keyOn(item(22), Key::Digit, 4)}
        << u"Ye Bl Re Gr Wh | No Da En Ge Sw | Ca Ho Ro Fi Do | Wa Te Mi Co Be | Du Ma Pm Rt"_s
        << Verdict::None
        << QStringList{u"Дом 4: Rothmans"_s};
}

void TestHand::lastPlacement()
{
    QFETCH(QString, before);
    QFETCH(QList<Move>, moves);
    QFETCH(QString, after);
    QFETCH(Verdict, verdict);
    QFETCH(QStringList, words);
    Game g(before);
    // Set after the Game has started its attempt and laid the board, and before the moves, so it
    // is the last placement that reads the later time.
    g.now = timeOfDay(10, 20, 30);
    const Outcome o = g.play(moves);
    QVERIFY(o.moved);
    QCOMPARE(g.board(), board(after));
    QCOMPARE(o.placement.verdict, verdict);
    // The verdict first, then its lines in the page's order, then the cell.
    QCOMPARE(o.words, words);
    // In the row without a verdict the first word is the cell's, so the lines are compared with
    // fixed values there; in the others the first two words must be the page's own two lines.
    QCOMPARE(o.lines.verdict, verdict == Verdict::None ? QString() : words.at(0));
    QCOMPARE(o.lines.score, verdict == Verdict::None ? u"Сумма очков=96"_s : words.at(1));
    // The finish time stays 0 while the attempt is open.
    QCOMPARE(g.state.FinishTime(), verdict == Verdict::None ? 0.0 : timeOfDay(10, 20, 30));
    // The palette is empty after the 25th: nothing further can be placed.
    if (verdict != Verdict::None) {
        // Counts placements and not filled cells: in the row that covers Rothmans the board shows
        // 24 items, yet the count is 25 and the attempt is over.
        QCOMPARE(g.state.PlaceCount(), 25);
        QCOMPARE(g.hand.entry(Group::Palette), Place{});
    }
}

void TestHand::resetPutsEverythingBack()
{
    Game g(kSolved);
    QCOMPARE(g.state.PlaceCount(), 25);
    g.now = timeOfDay(10, 5, 0);
    Outcome o = g.play(Move::reset());
    QVERIFY(o.moved);
    QVERIFY(o.reset);
    QCOMPARE(g.board(), board(QString()));
    QCOMPARE(g.state.Score(), 0);
    QCOMPARE(g.state.PlaceCount(), 0);
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
        QVERIFY(g.hand.present(item(slot)));
    QCOMPARE(o.lines.attempts, u"Количество попыток: 1"_s);
    // The reset writes its own time as the finish, 10:05:00, and the total is counted from the
    // start at 10:00:00: five minutes.
    QCOMPARE(o.lines.finish, u"Время окончания последней папытки: 10:05:00"_s);
    QCOMPARE(o.lines.total, u"Общее время: 00:05:00"_s);
    QCOMPARE(o.words,
             QStringList{u"Доска очищена, все картинки снова в палитре. Количество попыток: 1."_s});

    // With a keyboard pick: it goes back silently, the reset's words say it.
    g.play(QList{Move::drop(27, 2), select(item(kYellow))});
    // Moves the clock on after the second attempt's placement and pick, so that the finish line
    // shows that this reset has read the time anew.
    g.now = timeOfDay(10, 7, 0);
    o = g.play(Move::reset());
    QCOMPARE(o.unmarked, kYellow);
    QCOMPARE(g.hand.phase(), Hand::Phase::Empty);
    QCOMPARE(g.board(), board(QString()));
    // The one cell that held an item is the one that changes.
    QCOMPARE(o.cleared, QList<int>{27});
    // The first reset ended attempt 1 and told 1; this one ends the attempt that followed, so the
    // count is now 2.
    QCOMPARE(o.lines.attempts, u"Количество попыток: 2"_s);
    QCOMPARE(o.lines.finish, u"Время окончания последней папытки: 10:07:00"_s);
    QCOMPARE(o.words,
             QStringList{u"Доска очищена, все картинки снова в палитре. Количество попыток: 2."_s});

    // During a pointer's drag: it ends, and the pointer's shape is restored.
    g.play(QList{down(M, kYellow), to(M, {9, 0}, 26)});
    o = g.play(Move::reset());
    QCOMPARE(o.cursor, Cursor::Restore);
    QCOMPARE(g.hand.phase(), Hand::Phase::Empty);
    // An item dragged by a pointer was never marked, so there is no mark to take away.
    QCOMPARE(o.unmarked, 0);
}

// The last move of a row must change nothing. What comes before it goes into `setup`, which may
// change things, as the comparison starts after it.
void TestHand::noMove_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QList<Move>>("setup");
    QTest::addColumn<Move>("move");
    QTest::addColumn<bool>("takes"); // the input is used up all the same
    const QList<Move> none;
    // Any key of the grids shows the focus frame, and that alone would count as a move. With the
    // frame already on the item, the rows test the key's own effect.
    const QList<Move> framedOnYellow{Move::focus(item(kYellow)), Move::tab()};
    auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    const bool taken = true, passed = false;
    row("a drop of a placed item on its cell") << u"Ye"_s << none << Move::drop(26, kYellow)
                                               << passed;
    row("a drop of a placed item on a blank cell") << u"Ye"_s << none << Move::drop(50, kYellow)
                                                   << passed;
    // The cells run from 26 to 50; this row and the next try the numbers just outside. The slots
    // are tried in the same way below, with 0 and 26 around 1 to 25.
    row("a drop on cell 25") << QString() << none << Move::drop(25, kYellow) << passed;
    row("a drop on cell 51") << QString() << none << Move::drop(51, kYellow) << passed;
    row("a drop on no cell") << QString() << none << Move::drop(0, kYellow) << passed;
    row("a drop of slot 0") << QString() << none << Move::drop(26, 0) << passed;
    row("a drop of slot 26") << QString() << none << Move::drop(26, 26) << passed;
    // The key belongs to the game here, so it is used up even though the item is gone and nothing
    // comes of it.
    row("a digit on a placed item") << u"Ye"_s << framedOnYellow
                                    << keyOn(item(kYellow), Key::Digit, 2) << taken;
    row("Space on a placed item") << u"Ye"_s << framedOnYellow << select(item(kYellow)) << taken;
    // A second Space on the same item does not put it back; Escape is the key for that.
    row("Space on the item in hand") << QString() << QList{select(item(kYellow))}
                                     << select(item(kYellow)) << taken;
    // The Tab has to come last: the mouse press has hidden the frame, and Space would otherwise
    // bring it back and so count as a move.
    row("Space on a cell during a drag")
        << QString() << QList{Move::focus(cell(26)), down(M, kYellow), to(M, {9, 0}), Move::tab()}
        << select(cell(26)) << taken;
    row("an arrow with no focus") << QString() << none << keyOn({}, Key::Right) << passed;
    row("Space with no focus") << QString() << none << select({}) << passed;
    row("a digit with no focus") << QString() << none << keyOn({}, Key::Digit, 1) << passed;
    row("digit 0 on the palette") << QString() << framedOnYellow
                                  << keyOn(item(kYellow), Key::Digit, 0) << passed;
    row("digit 6 on the board") << QString() << QList{Move::focus(cell(26)), Move::tab()}
                                << keyOn(cell(26), Key::Digit, 6) << passed;
    // Cell 28 is house 3 already. Unlike an arrow at the edge, this says nothing.
    row("a board digit to the house focused") << QString()
                                              << QList{Move::focus(cell(28)), Move::tab()}
                                              << keyOn(cell(28), Key::Digit, 3) << taken;
    row("a press on a placed item") << u"Ye"_s << none << down(M, kYellow) << passed;
    row("a finger on a placed item") << u"Ye"_s << none << down(T, kYellow) << passed;
    row("a lift with no gesture") << QString() << none << up(M, {0, 0}, 26) << passed;
    row("a move with no gesture") << QString() << none << to(P, {20, 0}, 26) << passed;
    row("Escape with nothing in hand") << QString() << none << Move::escape(false) << passed;
    row("a cancel with nothing in hand") << QString() << none << Move::cancel(Reason::FocusLost)
                                         << passed;
    row("a touch cancel with no gesture") << QString() << none << Move::pointerLost(T) << passed;
    row("a second Tab") << QString() << QList{Move::tab()} << Move::tab() << passed;
    row("the focus where it is") << QString() << QList{Move::focus(cell(26))}
                                 << Move::focus(cell(26)) << passed;
    row("the same page again") << QString() << none << Move::page(true) << passed;

    // A digit, Space or Enter held down acts on its press alone: its repeats are used up and
    // do nothing, the focus left where the press took it.
    const Move whiteTo1 = keyOn(item(1), Key::Digit, 1);
    // The press has placed the white house and moved the focus to slot 2, so the repeat arrives on
    // slot 2. Were it acted upon, a held key would lay one item after another on house 1.
    row("a digit held on the palette: placed once, the focus on the next item")
        << QString() << QList{Move::focus(item(1)), Move::tab(), whiteTo1}
        << held(keyOn(item(2), Key::Digit, 1)) << taken;
    // The setup has no press of the digit, so a repeat that comes first is not taken for one
    // either.
    row("a digit held on the palette, the press's item again")
        << QString() << QList{Move::focus(item(1)), Move::tab()} << held(whiteTo1) << taken;
    row("a digit held on the board") << QString() << QList{Move::focus(cell(28)), Move::tab()}
                                     << held(keyOn(cell(28), Key::Digit, 5)) << taken;
    row("digit 0 held on the board: the row read once")
        << u"Ye Bl"_s << QList{Move::focus(cell(28)), Move::tab(), keyOn(cell(28), Key::Digit, 0)}
        << held(keyOn(cell(28), Key::Digit, 0)) << taken;
    // Whether a repeat is used up follows from its press: digit 0 means nothing on the palette, so
    // its repeats are passed on as well.
    row("digit 0 held on the palette, passed on as its press")
        << QString() << framedOnYellow << held(keyOn(item(kYellow), Key::Digit, 0)) << passed;
    row("digit 6 held on the board, passed on as its press")
        << QString() << QList{Move::focus(cell(26)), Move::tab()}
        << held(keyOn(cell(26), Key::Digit, 6)) << passed;
    row("a digit held with no focus") << QString() << none << held(keyOn({}, Key::Digit, 1))
                                      << passed;
    row("Space held on an item: no pick") << QString() << framedOnYellow
                                          << held(select(item(kYellow))) << taken;
    row("Space held on another item: no pick, nothing put back")
        << QString() << QList{Move::focus(item(kYellow)), select(item(kYellow))}
        << held(select(item(kGreen))) << taken;
    row("Enter held on a cell, a picture in hand: no placement")
        << QString() << QList{select(item(kYellow)), Move::focus(cell(26))}
        << held(select(cell(26))) << taken;
    // A new press of Enter with nothing in hand would give the cue; the repeat of the press that
    // has just placed the picture must not.
    row("Enter held on a cell after its placement: no cue")
        << QString() << QList{select(item(kYellow)), Move::focus(cell(26)), select(cell(26))}
        << held(select(cell(26))) << taken;
    row("Enter held on a cell with nothing in hand: the cue once")
        << QString() << QList{Move::focus(cell(26)), select(cell(26))} << held(select(cell(26)))
        << taken;
}

void TestHand::noMove()
{
    QFETCH(QString, board);
    QFETCH(QList<Move>, setup);
    QFETCH(Move, move);
    QFETCH(bool, takes);
    Game g(board);
    g.play(setup);
    // The values to compare with are taken after the setup and before the move, so a change made
    // by the setup does not count against the row.
    const QString before = g.board();
    const int score = g.state.Score();
    const int count = g.state.PlaceCount();
    const Hand::Phase phase = g.hand.phase();
    // This local hides the helper held() from here on; the repeats have already been made in the
    // table.
    const int held = g.hand.item();
    const Place focus = g.hand.focus();
    const bool frame = g.hand.frameShown();

    const Outcome o = g.play(move);
    QVERIFY(!o.moved);
    QCOMPARE(o.takesInput, takes);
    QVERIFY(o.words.isEmpty());
    QCOMPARE(o.placedCell, 0);
    QCOMPARE(o.marked, 0);
    QCOMPARE(o.unmarked, 0);
    QVERIFY(!o.frameChanged);
    QVERIFY(!o.focusMoves);
    QCOMPARE(o.cursor, Cursor::Keep);
    QCOMPARE(g.board(), before);
    QCOMPARE(g.state.Score(), score);
    QCOMPARE(g.state.PlaceCount(), count);
    // No row resets the game, so the attempt is still the first one.
    QCOMPARE(g.state.Attempts(), 1);
    QCOMPARE(g.hand.phase(), phase);
    QCOMPARE(g.hand.item(), held);
    QCOMPARE(g.hand.focus(), focus);
    QCOMPARE(g.hand.frameShown(), frame);
}

// Runs without a GUI application, as the hand has no window and no widgets; a test here that needs
// one would need another main.
QTEST_GUILESS_MAIN(TestHand)
#include "tst_hand.moc"

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The hand against a small model of it written here from the game's rules: a long run of seeded
// random moves of every kind (pointers' presses, moves and lifts with every button, finger and
// count, keys on the focused picture or elsewhere, keys held down (a press and a run of its
// repeats, each on the picture focused then), Escape, Tab, focus changes, the cells' drops,
// cancels, page turns, resets), and after every step the hand, the board and the outcome are
// held against the model: what is in hand, the phase, the keyboard's place and frame, the board,
// the score and the verdict, the marks and the pointer's shape as a page would show them, the
// words and whether a move was one at all.
//
// KVELDOR_HAND_SEED sets the seed (default: a new one each run, printed), KVELDOR_HAND_STEPS the
// steps (default 200000). A failure prints the seed, the step and the moves before it.
#include "boardtext.h"
#include "hand.h"

#include <QRandomGenerator>
#include <QtTest>

#include <deque>
#include <optional>
#include <random>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// Items and cells share this one count, so palette and board are both indexed 0 to 24, five to a
// row. The row is index / 5 and the column index % 5 throughout.
constexpr int kN = kItemCount;
// The cell each palette slot belongs in, by slot - 1 (the puzzle's solution).
constexpr std::array<int, kN> kRightCell = {
    30, 27, 26, 29, 28, // Белый, Голубой, Жёлтый, Зелёный, Красный дом
    33, 32, 34, 31, 35, // Англичанин, Датчанин, Немец, Норвежец, Швед
    37, 36, 38, 39, 40, // Конь, Кошка, Петух, Рыба, Собака
    41, 44, 43, 45, 42, // Вода, Кофе, Молоко, Пиво, Чай
    46, 49, 48, 47, 50, // Dunhill, Rothmans, Pall Mall, Marlboro, Winfield
};
// Indexed by board row, top to bottom. A palette slot's own row is (slot - 1) / 5, so the order
// here has to match the grouping of the slots in kRightCell.
const char16_t *const kCategories[kCategoryCount] = {u"цвет дома", u"жилец", u"животное",
                                                     u"напиток", u"сигареты"};

// Takes seconds since midnight or a duration below a day: 3661 gives 01:01:01.
QString clockText(int seconds)
{
    return QString::asprintf("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

const char *name(Input input)
{
    switch (input) {
    case Input::Mouse: return "mouse";
    case Input::Touch: return "touch";
    case Input::Pen: return "pen";
    case Input::Keyboard: return "keyboard";
    }
    return "?";
}

// Prints the numbers used by moves, not the raw index: index 0 is item 1 in the palette and cell
// 26 on the board.
QString placeText(Place place)
{
    return place.group == Group::None      ? u"none"_s
           : place.group == Group::Palette ? u"item %1"_s.arg(place.index + 1)
                                           : u"cell %1"_s.arg(place.index + kFirstCell);
}

// Gives one line for the failure log. Each kind prints just the fields that the model reads for
// it, and the result after the arrow is added once the move has been taken.
QString describe(const Move &m)
{
    // Indexed by the integer value of Key, so the names must stay in the order of that enum; the
    // buttons below follow Button in the same way.
    static const char *const keys[] = {"Left", "Right", "Up", "Down", "Home", "End",
                                       "Ctrl+Home", "Ctrl+End", "PageUp", "PageDown",
                                       "Select", "Digit"};
    static const char *const buttons[] = {"primary", "secondary", "other"};
    const QString pointer = u"%1 (%2,%3) id %4 points %5 %6"_s.arg(QLatin1String(name(m.input)))
                                .arg(m.pos.x()).arg(m.pos.y()).arg(m.pointerId).arg(m.points)
                                .arg(QLatin1String(buttons[int(m.button)]));
    switch (m.kind) {
    case Move::Kind::Press:
        return u"press slot %1 %2%3"_s.arg(m.slot).arg(pointer, m.alt ? u" alt"_s : QString());
    case Move::Kind::Travel: return u"travel cell %1 %2"_s.arg(m.cell).arg(pointer);
    case Move::Kind::Lift: return u"lift cell %1 %2"_s.arg(m.cell).arg(pointer);
    case Move::Kind::PointerLost: return u"pointer lost %1"_s.arg(QLatin1String(name(m.input)));
    case Move::Kind::Key:
        return u"key %1 %2 on %3%4"_s.arg(QLatin1String(keys[int(m.key)])).arg(m.digit)
            .arg(placeText(m.place), m.repeat ? u" (repeat)"_s : QString());
    case Move::Kind::Escape: return m.alt ? u"Alt+Escape"_s : u"Escape"_s;
    case Move::Kind::Tab: return u"Tab"_s;
    case Move::Kind::Focus: return u"focus %1"_s.arg(placeText(m.place));
    case Move::Kind::Drop: return u"drop slot %1 on cell %2"_s.arg(m.slot).arg(m.cell);
    case Move::Kind::Cancel: return u"cancel reason %1"_s.arg(int(m.reason));
    case Move::Kind::Page: return u"page %1"_s.arg(m.solutionShown ? "solution" : "conditions");
    case Move::Kind::Reset: return u"reset"_s;
    }
    return u"?"_s;
}

// What the hand should do, from the rules a player meets.
struct Model
{
    using Phase = Hand::Phase;
    // The outcome's parts the model foresees.
    struct Expected
    {
        bool moved = false;
        // The input event is used up by the hand instead of going on. It is independent of moved:
        // a finger's tiny travel is used up though nothing moves.
        bool takes = false;
        // Compared as a whole list, so the order in which the rules say things counts too.
        QStringList words;
        bool focusToReset = false;
        bool focusRenamed = false;
        bool cue = false;
        std::optional<Cursor> cursor; // when the move decides it
        Verdict verdict = Verdict::None;
    };

    // Armed is a press that has not travelled far enough yet, Dragging is one that has, and
    // Holding is a keyboard pick. In Empty the slot is 0.
    Phase phase = Phase::Empty;
    Input input = Input::Mouse;
    int slot = 0;
    // The touch id that began the gesture; -1 for a mouse, a pen or an empty hand.
    int finger = -1;
    // Where the gesture began, the origin for the drag threshold. It keeps its value after the
    // hand empties, and the move generator goes on scattering its points around it.
    QPoint pressedAt;
    // True from the first dragging step until letGo(), so that the cursor is restored exactly when
    // one was set.
    bool cursorShown = false;
    Place focus;
    bool frame = false;
    bool solution = false;
    // By cell - kFirstCell; 0 is an empty cell, otherwise the slot number of the item on top.
    std::array<int, kN> board{};
    std::array<bool, kN + 1> placed{}; // by slot
    int score = 0;
    int count = 0;
    bool allRight = true;
    int attempts = 1;
    int startSecond = 0;
    int finishSecond = 0;
    int now = 0; // seconds of the day
    // What the latest take() should lead to; it starts afresh with each move.
    Expected e;

    bool gesture() const { return phase == Phase::Armed || phase == Phase::Dragging; }
    // An occupied cell is no obstacle: the new item covers the old one. isSlot() comes before the
    // lookup because the generator also tries item 26, which lies past the end of placed.
    bool canPlace(int cell, int item) const
    {
        return isCell(cell) && isSlot(item) && !placed[item];
    }
    // A board cell is there whether empty or not, while a palette picture is there until its item
    // is placed. The index is tested first, as a focus on nothing has none.
    bool present(Place p) const
    {
        if (p.index < 0 || p.index >= kN)
            return false;
        return p.group == Group::Board || (p.group == Group::Palette && !placed[p.index + 1]);
    }
    void say(const QString &w) { e.words << w; }
    void moveFocus(Place to)
    {
        focus = to;
        e.moved = true;
    }
    // Showing a frame already shown, or hiding a hidden one, is no move.
    void setFrame(bool shown)
    {
        if (frame != shown)
            e.moved = true;
        frame = shown;
    }
    // Empties the hand without words and without counting as a move; putBack() and place() add
    // those themselves. The input is left as it was, so it means nothing outside a gesture.
    void letGo()
    {
        if (cursorShown)
            e.cursor = Cursor::Restore;
        cursorShown = false;
        phase = Phase::Empty;
        slot = 0;
        finger = -1;
    }
    // The item in hand or pressed goes back; a keyboard pick's going back is said, but when a
    // pointer took over or a reset says it itself.
    void putBack(Reason reason)
    {
        if (phase == Phase::Empty)
            return;
        // Worked out before letGo(), which clears both the phase and the slot that the words need.
        const bool said = phase == Phase::Holding && reason != Reason::OtherItem &&
                          reason != Reason::Reset;
        const int item = slot;
        letGo();
        e.moved = true;
        if (said)
            say(u"Картинка "_s + itemText(item) + u" возвращена на место"_s);
    }
    // A press during another gesture, or on a slot that is empty or out of range, is refused
    // before the keyboard's pick is touched, so such a press leaves the pick in hand.
    void arm(int item, Input by, QPoint at, int id)
    {
        if (gesture() || !isSlot(item) || placed[item])
            return;
        if (phase == Phase::Holding)
            putBack(Reason::OtherItem);
        phase = Phase::Armed;
        input = by;
        slot = item;
        finger = id;
        pressedAt = at;
        e.moved = true;
    }
    // Cell 33 has index 7, so it is house 7 % 5 + 1 = 3 in row 7 / 5 = 1, the «жилец» row. Item 0
    // reads as empty.
    QString cellWords(int cell, int item) const
    {
        const int index = cell - kFirstCell;
        return u"Дом %1, %2: %3"_s.arg(index % 5 + 1)
            .arg(QString::fromUtf16(kCategories[index / 5]),
                 item ? itemText(item) : u"пусто"_s);
    }
    // Shared by a pointer's lift, a drop, Select and a digit. The item need not be the one in
    // hand, and a refused placement changes nothing at all.
    void place(int cell, int item)
    {
        if (!canPlace(cell, item))
            return;
        // Another item placed by a drop or a digit leaves the one in hand where it is.
        if (item == slot)
            letGo();
        // The covered item stays marked as placed and does not return to the palette. Hence count
        // is the number of items placed, not of cells filled, and a full count may leave cells
        // empty.
        const int covered = board[cell - kFirstCell];
        board[cell - kFirstCell] = item;
        placed[item] = true;
        ++count;
        const bool right = kRightCell[item - 1] == cell;
        // All 25 right make 25 * 4 = 100; 24 right and one wrong make 24 * 4 - 1 = 95.
        score += right ? 4 : -1;
        // One wrong placement settles the verdict until a reset: covering the wrong item later
        // does not undo it.
        allRight = allRight && right;
        e.moved = true;
        // The verdict's words come before those of the placement that brought it about, since that
        // placement is said further down.
        if (count == kN) {
            e.verdict = allRight ? Verdict::Right : Verdict::Wrong;
            finishSecond = now;
            say(allRight ? u"ОТВЕТ ВЕРНЫЙ!"_s : u"ОТВЕТ НЕВЕРНЫЙ!"_s);
            say(u"Сумма очков=%1"_s.arg(score));
            say(u"Количество попыток: %1"_s.arg(attempts));
            say(u"Время окончания последней папытки: "_s + clockText(now));
            // Adding a day before the remainder carries the time over midnight: from 86390 to 10
            // is (10 - 86390 + 86400) % 86400 = 20 seconds. A reset leaves startSecond alone, so
            // the total runs over all attempts.
            say(u"Общее время: "_s + clockText((now - startSecond + 86400) % 86400));
        }
        // In the item's own row the row goes without saying.
        const bool onFocusedCell = focus == Place{Group::Board, cell - kFirstCell};
        // Item 7 on cell 33: (7 - 1) / 5 and (33 - 26) / 5 are both 1, so just the house is named,
        // here house 3. On a cell of another row the category is said as well.
        QString where = (item - 1) / 5 == (cell - kFirstCell) / 5
                            ? u"Дом %1: %2"_s.arg((cell - kFirstCell) % 5 + 1).arg(itemText(item))
                            : cellWords(cell, item);
        if (covered)
            where += u" вместо картинки "_s + itemText(covered);
        // On the focused cell its new name is told after the words.
        say(where);
        e.focusRenamed = onFocusedCell;
        // The focused item gone: the focus on to the next item still there, else back.
        if (focus.group != Group::Palette || focus.index + 1 != item)
            return;
        // With index 10 gone, 11 to 24 are tried first and then 9 down to 0. The item is already
        // marked as placed above, so it cannot be found again.
        for (int delta : {1, -1}) {
            for (int i = focus.index + delta; i >= 0 && i < kN; i += delta) {
                if (!placed[i + 1]) {
                    moveFocus({Group::Palette, i});
                    return;
                }
            }
        }
        // None left: «Сброс» takes the focus.
        focus = {};
        e.focusToReset = true;
    }
    // A cue counts as a move even when nothing else changes, since its words have to reach the
    // player.
    void cue(const QString &w)
    {
        e.moved = true;
        e.cue = true;
        say(w);
    }
    void edge() { cue(focus.group == Group::Board ? u"Край доски"_s : u"Край палитры"_s); }
    // The focus to the first picture there from (row, column) on, in steps of (dr, dc); the
    // edge's cue when that is the focused one, or there is none.
    void walk(int row, int column, int dr, int dc)
    {
        // Placed palette pictures are stepped over: going right from index 6 with 7 gone lands on
        // 8. Meeting the focused picture happens when the walk starts from a far end, as Home and
        // End do.
        for (; row >= 0 && row < 5 && column >= 0 && column < 5; row += dr, column += dc) {
            const Place at{focus.group, row * 5 + column};
            if (!present(at))
                continue;
            if (at == focus)
                break;
            moveFocus(at);
            return;
        }
        edge();
    }

    void take(const Move &m)
    {
        e = Expected();
        switch (m.kind) {
        case Move::Kind::Press:
            // Any press hides the frame, whatever its button and whether or not it arms, so a
            // press that picks nothing up can still be a move.
            setFrame(false);
            if (m.input == Input::Mouse) {
                // A mouse press needs its alt flag to arm, and is not used up even then; touch and
                // pen presses do without the flag.
                if (m.button == Button::Primary && m.alt && solution)
                    arm(m.slot, Input::Mouse, m.pos, -1);
            } else if (m.input == Input::Touch) {
                // A second touch press during a touch gesture puts the item back and arms nothing,
                // even if it falls on another item.
                if (gesture() && input == Input::Touch) {
                    putBack(Reason::SecondFinger);
                    e.takes = true;
                    break;
                }
                if (m.points == 1 && solution)
                    arm(m.slot, Input::Touch, m.pos, m.pointerId);
                // Judged after arm(), by the state it left. If a mouse or pen gesture is under
                // way, arm() refuses and the touch is not used up.
                e.takes = phase == Phase::Armed && input == Input::Touch;
            } else if (m.input == Input::Pen) {
                if (m.button == Button::Primary && solution)
                    arm(m.slot, Input::Pen, m.pos, -1);
                // A repeated pen press while the first is still armed is used up too, although
                // arm() refuses it; during a drag it is not.
                e.takes = phase == Phase::Armed && input == Input::Pen;
            }
            break;
        case Move::Kind::Travel: {
            // Travel of another kind of pointer neither disturbs the gesture nor is used up.
            if (!gesture() || m.input != input)
                break;
            if (input == Input::Touch && (m.points != 1 || m.pointerId != finger)) {
                putBack(Reason::SecondFinger);
                break;
            }
            const QPoint d = m.pos - pressedAt;
            // The threshold is a square: (4, 4) is still a press, while (5, 0) starts the drag.
            // Once dragging, coming back to the starting point does not end it, because the test
            // applies to Armed alone.
            if (phase == Phase::Armed && qAbs(d.x()) < 5 && qAbs(d.y()) < 5) {
                e.takes = input != Input::Mouse;
                break;
            }
            phase = Phase::Dragging;
            e.moved = true;
            e.takes = true;
            // Decided anew on each dragging step. An occupied cell still shows Drag, as it can be
            // covered; no cell, or one out of range, shows NoDrop.
            e.cursor = canPlace(m.cell, slot) ? Cursor::Drag : Cursor::NoDrop;
            cursorShown = true;
            break;
        }
        case Move::Kind::Lift:
            if (!gesture() || m.input != input)
                break;
            // The secondary button's lift ends a mouse gesture just as the primary one's does.
            if (input == Input::Mouse && m.button == Button::Other)
                break;
            if (input == Input::Touch && (m.points != 1 || m.pointerId != finger)) {
                putBack(Reason::SecondFinger);
                break;
            }
            // A mouse lift goes on to Qt, which ends its grab with it; a finger's or a pen's
            // is used up.
            e.takes = input != Input::Mouse;
            // The pen's other buttons are used up, but the item stays in hand.
            if (input == Input::Pen && m.button != Button::Primary)
                break;
            // A press that never became a drag goes back even when it is lifted over a valid cell.
            // For a drag canPlace() is asked first, because place() refuses silently and would
            // leave the phase at Dragging.
            if (phase == Phase::Armed)
                putBack(Reason::TooShort);
            else if (canPlace(m.cell, slot))
                place(m.cell, slot);
            else
                putBack(Reason::NotOnACell);
            break;
        case Move::Kind::PointerLost:
            // A keyboard pick is not a gesture and outlasts the loss of a pointer.
            if (gesture() && input == m.input)
                putBack(Reason::FocusLost);
            break;
        case Move::Kind::Key:
            key(m);
            break;
        case Move::Kind::Escape:
            // With an empty hand, or with Alt, Escape is not used up and can serve something else.
            if (phase != Phase::Empty && !m.alt) {
                putBack(Reason::Escape);
                e.takes = true;
            }
            break;
        case Move::Kind::Tab:
            // Shows the frame but moves no focus; the change of focus comes as a Focus move of its
            // own.
            setFrame(true);
            break;
        case Move::Kind::Focus: {
            // The index is brought to -1 for no group, so that two places that are nowhere compare
            // equal.
            Place to = m.place;
            if (to.group == Group::None)
                to.index = -1;
            if (to == focus)
                break;
            // Worked out before focus is overwritten. A keyboard pick is announced on coming to
            // the board, not on going from cell to cell.
            const bool entering = to.group == Group::Board && focus.group != Group::Board;
            focus = to;
            e.moved = true;
            if (entering && phase == Phase::Holding)
                cue(u"В руке картинка "_s + itemText(slot));
            break;
        }
        case Move::Kind::Drop:
            // The drop names its own item and cell, so it works whatever the phase is and on
            // either page.
            place(m.cell, m.slot);
            break;
        case Move::Kind::Cancel:
            putBack(m.reason);
            break;
        case Move::Kind::Page:
            if (solution != m.solutionShown)
                e.moved = true;
            // The item goes back even when the page asked for is already showing; in that case the
            // putting back alone makes it a move.
            solution = m.solutionShown;
            putBack(Reason::PageChange);
            break;
        case Move::Kind::Reset:
            // Comes first, while slot still names the item in hand. It says nothing for this
            // reason, as the words below cover it.
            putBack(Reason::Reset);
            board.fill(0);
            placed.fill(false);
            score = 0;
            count = 0;
            allRight = true;
            finishSecond = now;
            e.moved = true;
            say(u"Доска очищена, все картинки снова в палитре. Количество попыток: %1."_s
                    .arg(attempts));
            // Raised after the words, which therefore give the number of attempts so far: the
            // first reset says 1. Focus, frame and page are left as they are.
            ++attempts;
            break;
        }
    }

    // Whether the grids have a use for key `m` on a picture of `group`.
    static bool usable(const Move &m, Group group)
    {
        // Digits 1 to 5 are houses in either grid, and 0 reads out a row and so needs the board.
        // Others, such as -1 or 6, are left unused.
        return group != Group::None &&
               (m.key != Key::Digit ||
                (m.digit >= 1 && m.digit <= 5) || (m.digit == 0 && group == Group::Board));
    }

    void key(const Move &m)
    {
        // A digit, Space or Enter held down acts once, on its press: a repeat does nothing, and
        // is used up where the press would be.
        if (m.repeat && (m.key == Key::Digit || m.key == Key::Select)) {
            // The group is the one the press would act on, the key's own picture if it is there
            // and the focus otherwise, but here the focus does not move.
            e.takes = usable(m, m.place.group != Group::None && present(m.place) ? m.place.group
                                                                                : focus.group);
            return;
        }
        // The key's picture is the keyboard's place, and a frame shown goes along.
        if (m.place.group != Group::None && present(m.place) && m.place != focus) {
            // This happens even for a key that is then found unusable. With no frame showing, the
            // focus changes without counting as a move, which is why the frame is read before
            // setFrame(true) below.
            focus = m.place;
            e.moved = e.moved || frame;
        }
        if (!usable(m, focus.group))
            return;
        e.takes = true;
        setFrame(true);
        const int row = focus.index / 5;
        const int column = focus.index % 5;
        switch (m.key) {
        // The arrows start one step beyond the focus. The next four keys start from the far end
        // and search back towards it: Home in a palette row whose first two items are gone lands
        // on the third.
        case Key::Left: walk(row, column - 1, 0, -1); break;
        case Key::Right: walk(row, column + 1, 0, 1); break;
        case Key::Up: walk(row - 1, column, -1, 0); break;
        case Key::Down: walk(row + 1, column, 1, 0); break;
        case Key::RowStart: walk(row, 0, 0, 1); break;
        case Key::RowEnd: walk(row, 4, 0, -1); break;
        case Key::ColumnStart: walk(0, column, 1, 0); break;
        case Key::ColumnEnd: walk(4, column, -1, 0); break;
        case Key::GridStart:
        case Key::GridEnd: {
            const bool forward = m.key == Key::GridStart;
            // Searches across rows in index order, unlike walk(). If the grid has no picture left,
            // the loop ends without a cue.
            for (int i = forward ? 0 : kN - 1; i >= 0 && i < kN; i += forward ? 1 : -1) {
                if (!present({focus.group, i}))
                    continue;
                if (i == focus.index)
                    edge();
                else
                    moveFocus({focus.group, i});
                return;
            }
            break;
        }
        case Key::Select:
            if (focus.group == Group::Palette) {
                const int item = focus.index + 1;
                // Select on the item already in hand does not put it back, and during a pointer's
                // gesture it takes nothing.
                if (gesture() || placed[item] || item == slot)
                    break;
                // The swap is done here and not through putBack(), so the new item is said first
                // and the old one's return second.
                const int old = phase == Phase::Holding ? slot : 0;
                phase = Phase::Holding;
                input = Input::Keyboard;
                slot = item;
                e.moved = true;
                say(u"Взята картинка "_s + itemText(item));
                if (old)
                    say(u"Картинка "_s + itemText(old) + u" возвращена на место"_s);
            } else if (phase == Phase::Holding) {
                // A successful placement empties the hand through place(), so pressing Select
                // again on the same cell gives the cue for an empty hand.
                place(kFirstCell + focus.index, slot);
            } else if (phase == Phase::Empty) {
                cue(u"Картинка не взята"_s);
            }
            break;
        case Key::Digit: {
            // Reads out the focused row, empty cells included, and leaves the focus where it is.
            if (m.digit == 0) {
                QStringList houses;
                for (int house = 0; house < 5; ++house) {
                    const int item = board[row * 5 + house];
                    houses << u"дом %1 %2"_s.arg(house + 1)
                                  .arg(item ? itemText(item) : u"пусто"_s);
                }
                QString category = QString::fromUtf16(kCategories[row]);
                category[0] = category[0].toUpper();
                cue(category + u": "_s + houses.join(u", "_s));
                break;
            }
            const int house = m.digit - 1;
            if (focus.group == Group::Board) {
                // The digit of the house already focused does nothing more: no edge cue, unlike
                // the arrows.
                if (house != column)
                    moveFocus({Group::Board, row * 5 + house});
            } else {
                // Places the focused item directly, without a pick, in its own category's row:
                // index 7 is row 1, so digit 3 gives cell 26 + 5 + 2 = 33. A different item in
                // hand stays there.
                place(kFirstCell + row * 5 + house, focus.index + 1);
            }
            break;
        }
        }
    }
};

// The page as the outcomes paint it: the taken marks, the override cursor's stack and the frame.
struct Page
{
    std::array<bool, kN + 1> marked{};
    // Qt keeps override cursors on a stack, so each one pushed needs exactly one restore. This is
    // its expected depth, 0 or 1.
    int cursors = 0;
    Place framed;
    // Applies what the outcome reports and never asks the hand, so a change the hand forgets to
    // report shows up as a difference later. Without moved, nothing is painted.
    void show(const Outcome &o)
    {
        if (!o.moved)
            return;
        // Unmarking comes first, so a swap of picks leaves the new item marked.
        if (isSlot(o.unmarked))
            marked[o.unmarked] = false;
        if (isSlot(o.marked))
            marked[o.marked] = true;
        if (o.frameChanged)
            framed = o.framed;
        // A restore is counted even at depth 0: one too many gives -1 and fails the check. A
        // repeated Drag or NoDrop changes the shape without adding to the stack.
        if (o.cursor == Cursor::Restore)
            --cursors;
        else if ((o.cursor == Cursor::Drag || o.cursor == Cursor::NoDrop) && cursors == 0)
            ++cursors;
    }
};

} // namespace

class TestHandModel : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the test functions, so both sides produce their text under the
    // same default locale whatever the machine's own is.
    void initTestCase();
    void handFollowsTheModel();
};

void TestHandModel::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

// Each step draws a move from the model's state, gives it to the model and then to the hand,
// paints the outcome on the page and compares everything. The first step with a difference ends
// the run, so up to then the model's state is the hand's too.
void TestHandModel::handFollowsTheModel()
{
    bool ok = false;
    quint32 seed = quint32(qEnvironmentVariableIntValue("KVELDOR_HAND_SEED", &ok));
    if (!ok)
        seed = QRandomGenerator::global()->generate();
    const int stepsSet = qEnvironmentVariableIntValue("KVELDOR_HAND_STEPS", &ok);
    // An unset, unreadable, zero or negative value falls back to the default.
    const int steps = ok && stepsSet > 0 ? stepsSet : 200000;
    qInfo("KVELDOR_HAND_SEED=%u KVELDOR_HAND_STEPS=%d", seed, steps);
    std::mt19937 rng(seed);
    // Both bounds are included. The moves depend on each draw in turn, so adding, removing or
    // reordering a roll changes what a given seed plays; the standard library's distribution has a
    // say in it too.
    auto roll = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };

    Model model;
    model.now = roll(0, 86399);
    model.startSecond = model.now;
    // The state reads the model's clock by reference, so both see the same second and the times in
    // the verdict's words can be compared exactly. The model has to outlive the state, and its
    // clock is set before StartWork().
    AttemptState state([&model] { return timeOfDay(0, 0, model.now); });
    state.StartWork();
    Hand hand(state);
    Page page;
    std::deque<QString> recent;
    bool solving = false; // this attempt puts every item on its own cell
    int verdicts[3] = {};
    int placements = 0;
    int noMoves = 0;

    // Gives the right cell when solving and in at least a third of the other calls. The rest are
    // cells 26 to 50 at random, with now and then 0 or the numbers just outside the range, which
    // must be refused.
    auto aimedCell = [&](int item) {
        if (isSlot(item) && (solving || roll(0, 2) == 0))
            return kRightCell[item - 1];
        const int r = roll(0, 30);
        return r == 0 ? 0 : r == 1 ? kFirstCell - 1 : r == 2 ? kLastCell + 1 : roll(26, 50);
    };
    // Nowhere in one case of ten. A palette place may be that of an item already placed, so keys
    // and focus also meet pictures that are gone.
    auto randomPlace = [&]() -> Place {
        const int r = roll(0, 9);
        if (r == 0)
            return {};
        return {r <= 5 ? Group::Palette : Group::Board, roll(0, kN - 1)};
    };
    auto randomInput = [&] {
        return std::array{Input::Mouse, Input::Touch, Input::Pen}[roll(0, 2)];
    };
    auto randomButton = [&] {
        const int r = roll(0, 9);
        return r < 7 ? Button::Primary : r < 9 ? Button::Secondary : Button::Other;
    };

    // The key held down and how many of its repeats are still to come: the platform repeats it
    // on whatever picture has the focus by then, now and then with a pointer's move between.
    Move heldKey;
    int repeatsLeft = 0;

    auto nextMove = [&]() -> Move {
        // While repeats remain, four moves in five are one of them. They go to the focus of this
        // moment, not to the picture first pressed, since the focus may have moved on. Other moves
        // in between do not cancel the rest; a new key press does.
        if (repeatsLeft > 0 && roll(0, 4) != 0) {
            --repeatsLeft;
            return Move::keyOn(model.focus, heldKey.key, heldKey.digit, true);
        }
        // After a verdict a player soon starts again.
        if (model.count == kN && roll(0, 49) == 0)
            return Move::reset();
        // The limits below are cumulative: 0 to 13 is a press, 14 to 29 a travel, and so on up to
        // 99.
        const int kind = roll(0, 99);
        // During a gesture three draws in four keep its own pointer, so that many gestures get
        // finished while some still meet a stranger.
        const Input in = model.gesture() && roll(0, 3) ? model.input : randomInput();
        // Two ids, 7 mostly and 8 at times, so a touch gesture now and then sees a finger that is
        // not its own.
        const int finger = in == Input::Touch ? (roll(0, 5) ? 7 : 8) : -1;
        const int points = in == Input::Touch && roll(0, 15) == 0 ? 2 : 1;
        if (kind < 14) {
            // One press in thirteen names slot 0 or 26, just outside the valid 1 to 25.
            const int item = roll(0, 12) ? roll(1, 25) : roll(0, 1) * 26;
            return Move::press(in, item, QPoint(roll(0, 800), roll(0, 500)), randomButton(),
                               roll(0, 4) != 0, finger, points);
        }
        if (kind < 30) {
            // The small spread falls on both sides of the 5-pixel threshold; the large one mostly
            // starts a drag.
            const int spread = roll(0, 1) ? 6 : 60;
            const QPoint at = model.pressedAt + QPoint(roll(-spread, spread), roll(-spread, spread));
            return Move::travel(in, at, roll(0, 2) ? aimedCell(model.slot) : 0, finger, points);
        }
        if (kind < 40) {
            const QPoint at = model.pressedAt + QPoint(roll(-8, 8), roll(-8, 8));
            return Move::lift(in, at, roll(0, 3) ? aimedCell(model.slot) : 0, randomButton(),
                              finger, points);
        }
        if (kind < 42)
            return Move::pointerLost(randomInput());
        if (kind < 70) {
            // Keys mostly reach the focused picture, as the window's do.
            const Place at = roll(0, 5) ? model.focus : randomPlace();
            // Digit has to stay the last Key, or the keys after it would never be drawn.
            const Key key = Key(roll(0, int(Key::Digit)));
            int digit = 0;
            if (key == Key::Digit) {
                // Aims at the item's own house: item 1 belongs in cell 30, so house is (30 - 26) %
                // 5 = 4 and the digit 5. The random range -1 to 5 becomes digits 0 to 6, which
                // takes in the row reading and an unusable 6.
                const int house = at.group == Group::Palette && (solving || roll(0, 2) == 0)
                                      ? (kRightCell[at.index] - kFirstCell) % 5
                                      : roll(-1, 5);
                digit = roll(0, 15) == 0 ? roll(-1, 6) : house + 1;
            }
            // Another key ends the one held before; a quarter of them are held themselves.
            const Move press = Move::keyOn(at, key, digit);
            repeatsLeft = roll(0, 3) == 0 ? roll(1, 30) : 0;
            heldKey = press;
            return press;
        }
        if (kind < 74)
            return Move::escape(roll(0, 3) == 0);
        if (kind < 77)
            return Move::tab();
        if (kind < 88)
            return Move::focus(randomPlace());
        if (kind < 93) {
            // Mostly the item in hand, which is 0 when the hand is empty, so drops of nothing are
            // tried as well.
            const int item = roll(0, 3) ? model.slot : roll(0, 26);
            return Move::drop(aimedCell(item), item);
        }
        if (kind < 95)
            return Move::cancel(Reason(roll(0, int(Reason::SecondFinger))));
        // The solution page is asked for five times in six, because pointers can arm only there.
        if (kind < 98)
            return Move::page(roll(0, 5) != 0);
        // Rare enough that most attempts run to their verdict.
        return roll(0, 24) == 0 ? Move::reset() : Move::tab();
    };

    QElapsedTimer timer;
    timer.start();
    for (int step = 1; step <= steps; ++step) {
        // One second a step, wrapping at midnight. The default run passes midnight at least twice,
        // which exercises the total time's wrap.
        model.now = (model.now + 1) % 86400;
        const Move move = nextMove();
        recent.push_back(describe(move));
        if (recent.size() > 20)
            recent.pop_front();

        // Taken before the hand acts, for the check further down that a step reported as no move
        // left all this alone.
        const QString boardBefore = boardOf(state);
        const int scoreBefore = state.Score();
        const int countBefore = state.PlaceCount();
        const Hand::Phase phaseBefore = hand.phase();
        const int itemBefore = hand.item();
        const bool frameBefore = hand.frameShown();

        model.take(move);
        const Outcome o = hand.take(move);
        page.show(o);
        if (o.placement.verdict != Verdict::None)
            ++verdicts[int(o.placement.verdict)];
        if (o.placedCell)
            ++placements;
        // Drawn again for each attempt, true for one in three. Random play alone would hardly ever
        // put all 25 items right.
        if (move.kind == Move::Kind::Reset)
            solving = roll(0, 2) == 0;

        recent.back() += u"  -> phase %1 item %2 focus %3 framed %4 placed %5"_s
                             .arg(int(hand.phase())).arg(hand.item())
                             .arg(placeText(hand.focus()), placeText(page.framed))
                             .arg(state.PlaceCount());
        QStringList faults;
        // Collects the differences instead of stopping at the first, so one failure shows all that
        // went wrong in the step.
        auto check = [&faults](bool good, const QString &what) {
            if (!good)
                faults << what;
        };
        const Model::Expected &e = model.e;
        std::array<int, kN> held{};
        for (int i = 0; i < kN; ++i)
            held[i] = model.board[i];
        check(boardOf(state) == printBoard(held),
              u"board %1, model %2"_s.arg(boardOf(state), printBoard(held)));
        check(state.Score() == model.score,
              u"score %1, model %2"_s.arg(state.Score()).arg(model.score));
        check(state.PlaceCount() == model.count,
              u"place count %1, model %2"_s.arg(state.PlaceCount()).arg(model.count));
        check(state.Attempts() == model.attempts, u"attempts"_s);
        check(hand.phase() == model.phase,
              u"phase %1, model %2"_s.arg(int(hand.phase())).arg(int(model.phase)));
        check(hand.item() == model.slot, u"item %1, model %2"_s.arg(hand.item()).arg(model.slot));
        // Outside a gesture the input is left over from earlier and carries no meaning, so it is
        // not compared.
        check(!model.gesture() || hand.input() == model.input, u"input"_s);
        check(hand.focus() == model.focus,
              u"focus %1, model %2"_s.arg(placeText(hand.focus()), placeText(model.focus)));
        check(hand.frameShown() == model.frame, u"frame shown"_s);
        check(hand.solutionShown() == model.solution, u"page"_s);
        check(o.moved == e.moved, u"moved %1, model %2"_s.arg(o.moved).arg(e.moved));
        check(o.takesInput == e.takes,
              u"takes input %1, model %2"_s.arg(o.takesInput).arg(e.takes));
        check(o.words == e.words,
              u"words [%1], model [%2]"_s.arg(o.words.join(u" / "_s), e.words.join(u" / "_s)));
        check(o.focusToReset == e.focusToReset && o.focusRenamed == e.focusRenamed,
              u"focus to «Сброс» %1, model %2; the focused cell renamed %3, model %4"_s
                  .arg(o.focusToReset).arg(e.focusToReset).arg(o.focusRenamed)
                  .arg(e.focusRenamed));
        check(o.cue == e.cue, u"cue"_s);
        // This check and the next go together: a cursor the model decided must match, and where it
        // decided none the hand must say Keep.
        check(!e.cursor || o.cursor == *e.cursor, u"cursor %1"_s.arg(int(o.cursor)));
        check(e.cursor || o.cursor == Cursor::Keep, u"cursor %1, none due"_s.arg(int(o.cursor)));
        // Invariants of what the page shows.
        int marks = 0;
        int markedItem = 0;
        for (int s = 1; s <= kN; ++s) {
            if (page.marked[s]) {
                ++marks;
                markedItem = s;
            }
        }
        check(marks <= 1, u"%1 items marked"_s.arg(marks));
        // The mark belongs to a keyboard pick; an item merely pressed or being dragged has none.
        check(hand.phase() == Hand::Phase::Holding ? marks == 1 && markedItem == hand.item()
                                                   : marks == 0,
              u"marked item %1 while holding %2"_s.arg(markedItem).arg(hand.item()));
        // Tested after every step, so a drag that ends in any way, by a placement, a cancel or a
        // reset, must have taken its cursor down.
        check(page.cursors == (hand.phase() == Hand::Phase::Dragging ? 1 : 0),
              u"drag cursor shown %1 times"_s.arg(page.cursors));
        check(!o.moved || !o.words.isEmpty() || !o.cue, u"a cue without words"_s);
        check(!hand.holds() || !state.IsPlaced(hand.item()), u"a placed item in hand"_s);
        check(o.placement.verdict == e.verdict,
              u"verdict %1, model %2"_s.arg(int(o.placement.verdict)).arg(int(e.verdict)));
        // The frame on the focused picture alone, or on none.
        check(page.framed == (hand.frameShown() ? hand.focus() : Place{}),
              u"framed %1, focus %2"_s.arg(placeText(page.framed), placeText(hand.focus())));
        if (!o.moved) {
            ++noMoves;
            // Neither the focus nor takesInput is in this list: a key can shift the focus quietly
            // while no frame shows, and an event can be used up without a move.
            check(boardOf(state) == boardBefore && state.Score() == scoreBefore &&
                      state.PlaceCount() == countBefore && hand.phase() == phaseBefore &&
                      hand.item() == itemBefore && hand.frameShown() == frameBefore &&
                      o.words.isEmpty() && !o.frameChanged && !o.focusMoves && !o.marked &&
                      !o.unmarked && o.cursor == Cursor::Keep,
                  u"a \"no move\" changed something"_s);
        }
        if (!faults.isEmpty()) {
            qInfo("KVELDOR_HAND_SEED=%u, step %d; the last moves:", seed, step);
            for (const QString &line : recent)
                qInfo("  %s", qPrintable(line));
            // QFAIL returns from the test function, so the moves are printed before it.
            QFAIL(qPrintable(u"step %1: %2"_s.arg(step).arg(faults.join(u"; "_s))));
        }
    }
    qInfo("%d steps in %lld ms: %d placements, %d right and %d wrong verdicts, %d no-moves",
          steps, timer.elapsed(), placements, verdicts[int(Verdict::Right)],
          verdicts[int(Verdict::Wrong)], noMoves);
    // A long run reaches both verdicts, or the moves are not what a player makes.
    if (steps >= 100000) {
        // Shorter runs skip this, since with few steps a missing verdict may be mere chance.
        QVERIFY(verdicts[int(Verdict::Right)] > 0);
        QVERIFY(verdicts[int(Verdict::Wrong)] > 0);
    }
}

// Runs with a QCoreApplication and no GUI, so cursors, frames and pointers are plain data
// throughout the test.
QTEST_GUILESS_MAIN(TestHandModel)
#include "tst_handmodel.moc"

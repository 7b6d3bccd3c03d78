// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The hand as one ordered pick / move / drop-or-cancel sequence, whatever holds the item, and the
// keyboard's walk over the two grids. Every change of what is in hand, of the board and of the
// keyboard's place happens here, and each move's outcome says all of it at once, so that the
// window shows it and a screen reader hears it in one order, the result first.
#include "hand.h"

#include "catalogue.h"
#include "spokentexts.h"
#include "statuslines.h"

namespace kveldor {

Hand::Hand(AttemptState &state) : m_state(state) {}

bool Hand::accepts(int cell, int slot) const
{
    return m_state.CanPlace(cell, slot);
}

bool Hand::present(Place place) const
{
    if (place.index < 0 || place.index >= kSide * kSide)
        return false;
    if (place.group == Group::Board)
        return true;
    return place.group == Group::Palette && !m_state.IsPlaced(slotAt(place.index));
}

Place Hand::entry(Group group) const
{
    if (group == Group::Board)
        return {Group::Board, m_boardIndex};
    // With a picture in the keyboard's hand, the palette is entered at that picture, the one
    // the player comes back for; else at its first item still there, in reading order.
    if (group == Group::Palette && m_phase == Phase::Holding)
        return {Group::Palette, m_slot - kFirstSlot};
    for (int i = 0; group == Group::Palette && i < kSide * kSide; ++i) {
        if (present({Group::Palette, i}))
            return {Group::Palette, i};
    }
    return {};
}

QString Hand::nameOf(int number) const
{
    if (isCell(number))
        return cellText(number, itemText(m_state.ItemOn(number)));
    if (!isSlot(number))
        return {};
    return m_phase == Phase::Holding && m_slot == number ? takenItemText(itemText(number))
                                                          : itemText(number);
}

Outcome Hand::take(const Move &move)
{
    Outcome out;
    switch (move.kind) {
    case Move::Kind::Press:
        return press(move);
    case Move::Kind::Travel:
        return travel(move);
    case Move::Kind::Lift:
        return lift(move);
    case Move::Kind::PointerLost:
        if (pointerGesture() && m_input == move.input)
            cancel(out, Reason::FocusLost);
        return out;
    case Move::Kind::Key:
        return key(move);
    case Move::Kind::Escape:
        return escape(move.alt);
    case Move::Kind::Tab:
        showFrame(out, true);
        return out;
    case Move::Kind::Focus:
        return focusMoved(move.place);
    case Move::Kind::Drop:
        place(out, move.cell, move.slot);
        return out;
    case Move::Kind::Cancel:
        cancel(out, move.reason);
        return out;
    case Move::Kind::Page:
        if (m_solutionShown != move.solutionShown) {
            m_solutionShown = move.solutionShown;
            out.moved = true;
        }
        // A pick does not outlive its page.
        cancel(out, Reason::PageChange);
        return out;
    case Move::Kind::Reset: {
        // A pick does not outlive its attempt; the reset's own words say it is back.
        cancel(out, Reason::Reset);
        for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
            if (m_state.ItemOn(cell))
                out.cleared << cell;
        }
        const int shown = m_state.NextAttempt();
        out.moved = true;
        out.reset = true;
        out.lines.attempts = attemptsLine(shown);
        out.lines.finish = finishLine(m_state.FinishTime());
        out.lines.total = totalLine(m_state.StartTime(), m_state.FinishTime());
        out.words = QStringList{resetText(out.lines.attempts)};
        return out;
    }
    }
    return out;
}

Outcome Hand::press(const Move &move)
{
    Outcome out;
    // A press of any pointer anywhere in the window hides the keyboard's focus frame.
    showFrame(out, false);
    switch (move.input) {
    case Input::Mouse:
        // Shift and Ctrl held as well make no difference. Only an item in sight can be taken:
        // while another button is still held since an earlier press on an item, Qt hands the
        // press to that item even after its page was switched away. The press goes on to the
        // item all the same.
        if (move.button == Button::Primary && move.alt && m_solutionShown)
            arm(out, move.slot, Input::Mouse, move.pos, -1);
        return out;
    case Input::Touch:
        if (pointerGesture() && m_input == Input::Touch) {
            // A finger that comes down during a finger's drag cancels it, and presses nothing.
            cancel(out, Reason::SecondFinger);
            out.takesInput = true;
            return out;
        }
        // One finger on a palette item takes it: no modifier is needed.
        if (move.points == 1 && m_solutionShown)
            arm(out, move.slot, Input::Touch, move.pos, move.pointerId);
        // Taken, so that no mouse press is made up from it.
        out.takesInput = m_phase == Phase::Armed && m_input == Input::Touch;
        return out;
    case Input::Pen:
        // The pen's tip on a palette item takes it; a barrel button alone is not the tip.
        if (move.button == Button::Primary && m_solutionShown)
            arm(out, move.slot, Input::Pen, move.pos, -1);
        out.takesInput = m_phase == Phase::Armed && m_input == Input::Pen;
        return out;
    case Input::Keyboard:
        return out;
    }
    return out;
}

void Hand::arm(Outcome &out, int slot, Input input, const QPoint &pos, int pointerId)
{
    if (pointerGesture() || !isSlot(slot) || m_state.IsPlaced(slot))
        return;
    // A pointer takes over from the keyboard: its pick goes back first, unsaid, as the item is
    // heard again where the pointer puts it.
    if (m_phase == Phase::Holding)
        cancel(out, Reason::OtherItem);
    m_phase = Phase::Armed;
    m_input = input;
    m_slot = slot;
    m_pointerId = pointerId;
    m_pressPos = pos;
    out.moved = true;
}

Outcome Hand::travel(const Move &move)
{
    Outcome out;
    if (!pointerGesture() || move.input != m_input)
        return out;
    if (m_input == Input::Touch && (move.points != 1 || move.pointerId != m_pointerId)) {
        cancel(out, Reason::SecondFinger); // a second finger near the first shares its event
        return out;
    }
    if (m_phase == Phase::Armed) {
        const QPoint distance = move.pos - m_pressPos;
        if (qAbs(distance.x()) < kThreshold && qAbs(distance.y()) < kThreshold) {
            out.takesInput = m_input != Input::Mouse;
            return out;
        }
        // A pointer's drag is heard by its drop: a press, a 5-pixel move and a release do not
        // become three messages.
        m_phase = Phase::Dragging;
    }
    // The pointer shows whether a lift here would place: the same rule as the drop.
    out.moved = true;
    out.cursor = accepts(move.cell, m_slot) ? Cursor::Drag : Cursor::NoDrop;
    m_cursorShown = true;
    out.takesInput = m_input != Input::Mouse || m_phase == Phase::Dragging;
    return out;
}

Outcome Hand::lift(const Move &move)
{
    Outcome out;
    if (!pointerGesture() || move.input != m_input)
        return out;
    switch (m_input) {
    case Input::Mouse:
        // The left or the right button drops; the lift goes on to the pressed widget all the
        // same: Qt lets go of the implicit grab it gave that widget at the press only when the
        // widget gets its release. Taken here, the grab stayed, and the widget went on taking the
        // pointer's moves (and showing its tooltip) wherever the pointer went.
        if (move.button == Button::Other)
            return out;
        break;
    case Input::Touch:
        out.takesInput = true;
        if (move.points != 1 || move.pointerId != m_pointerId) {
            cancel(out, Reason::SecondFinger);
            out.takesInput = false;
            return out;
        }
        break;
    case Input::Pen:
        out.takesInput = true;
        if (move.button != Button::Primary) // a barrel button changes nothing
            return out;
        break;
    case Input::Keyboard:
        return out;
    }
    // Lifted before the threshold: no drag took place.
    if (m_phase != Phase::Dragging)
        cancel(out, Reason::TooShort);
    else if (accepts(move.cell, m_slot))
        place(out, move.cell, m_slot);
    else
        cancel(out, Reason::NotOnACell);
    return out;
}

Outcome Hand::escape(bool alt)
{
    Outcome out;
    // Wherever the focus is in the window. With Alt still held, Escape does not cancel.
    if (m_phase == Phase::Empty || alt)
        return out;
    cancel(out, Reason::Escape);
    out.takesInput = true;
    return out;
}

bool Hand::usesKey(const Move &move, Group group)
{
    if (group == Group::None)
        return false;
    if (move.key != Key::Digit)
        return true;
    // Key 0 reads a row of the board; the palette has no use for it.
    return move.digit >= 1 ? move.digit <= kSide : move.digit == 0 && group == Group::Board;
}

Outcome Hand::key(const Move &move)
{
    Outcome out;
    // A key held down acts once, on its press: the platform's repeats of a digit, Space or Enter
    // would place, pick or put back a picture at every repeat (a digit held on the palette puts
    // one item after another in the same house, each covering the one before). The arrows and
    // the rest repeat as in any grid. A repeat is still used up where its press is, so that Qt
    // does nothing else with it; the keyboard's place is left as the press left it.
    if (move.repeat && (move.key == Key::Select || move.key == Key::Digit)) {
        const bool on = move.place.group != Group::None && present(move.place);
        out.takesInput = usesKey(move, on ? move.place.group : m_focus.group);
        return out;
    }
    // A key reaches the picture that has the focus: that is the keyboard's place, even when
    // the focus came to it while the window was inactive, before any focus event said so.
    if (move.place.group != Group::None && present(move.place) && move.place != m_focus) {
        m_focus = move.place;
        if (m_focus.group == Group::Board)
            m_boardIndex = m_focus.index;
        // A frame shown goes along with it.
        if (m_frameShown) {
            out.moved = true;
            out.frameChanged = true;
            out.framed = m_focus;
        }
    }
    const Group group = m_focus.group;
    if (!usesKey(move, group))
        return out;
    out.takesInput = true;
    showFrame(out, true);
    const int row = m_focus.index / kSide;
    const int column = m_focus.index % kSide;
    switch (move.key) {
    case Key::Left:
        step(out, 0, -1);
        break;
    case Key::Right:
        step(out, 0, 1);
        break;
    case Key::Up:
        step(out, -1, 0);
        break;
    case Key::Down:
        step(out, 1, 0);
        break;
    case Key::RowStart:
        jump(out, row, 0, 0, 1);
        break;
    case Key::RowEnd:
        jump(out, row, kSide - 1, 0, -1);
        break;
    case Key::ColumnStart:
        jump(out, 0, column, 1, 0);
        break;
    case Key::ColumnEnd:
        jump(out, kSide - 1, column, -1, 0);
        break;
    case Key::GridStart:
    case Key::GridEnd: {
        const bool forward = move.key == Key::GridStart;
        for (int i = forward ? 0 : kSide * kSide - 1; i >= 0 && i < kSide * kSide;
             i += forward ? 1 : -1) {
            if (!present({group, i}))
                continue;
            if (i == m_focus.index) {
                out.moved = true;
                out.cue = true;
                out.words << edgeText(group == Group::Board);
            } else {
                moveFocus(out, {group, i});
            }
            break;
        }
        break;
    }
    case Key::Select:
        if (group == Group::Palette) {
            pick(out, slotAt(m_focus.index));
        } else if (m_phase == Phase::Holding) {
            place(out, cellAt(m_focus.index), m_slot);
        } else if (m_phase == Phase::Empty) {
            out.moved = true;
            out.cue = true;
            out.words << nothingInHandText();
        }
        break;
    case Key::Digit: {
        if (move.digit == 0) {
            QStringList held;
            for (int house = 0; house < kSide; ++house)
                held << itemText(m_state.ItemOn(cellAt(row * kSide + house)));
            out.moved = true;
            out.cue = true;
            out.words << rowText(row, held);
            break;
        }
        const int house = move.digit - 1;
        if (group == Group::Board) {
            if (house != column)
                moveFocus(out, {Group::Board, row * kSide + house});
            break;
        }
        // On the palette the item goes straight to that house of its own row: one key a
        // placement, as the mouse needs one drag.
        place(out, cellAt(row * kSide + house), slotAt(m_focus.index));
        break;
    }
    }
    return out;
}

void Hand::step(Outcome &out, int rows, int columns)
{
    // Places whose item is gone are passed over: the focus goes to the next picture still there
    // further along the same row or column. At the edge, or with nothing left that way, it stays
    // and a short cue says so: jumping to another row or column would lose the player's sense
    // of where they are.
    for (int row = m_focus.index / kSide + rows, column = m_focus.index % kSide + columns;
         row >= 0 && row < kSide && column >= 0 && column < kSide;
         row += rows, column += columns) {
        const Place at{m_focus.group, row * kSide + column};
        if (present(at)) {
            moveFocus(out, at);
            return;
        }
    }
    out.moved = true;
    out.cue = true;
    out.words << edgeText(m_focus.group == Group::Board);
}

void Hand::jump(Outcome &out, int fromRow, int fromColumn, int rows, int columns)
{
    for (int row = fromRow, column = fromColumn;
         row >= 0 && row < kSide && column >= 0 && column < kSide;
         row += rows, column += columns) {
        const Place at{m_focus.group, row * kSide + column};
        if (!present(at))
            continue;
        if (at == m_focus)
            break; // already the first (or last) there: the edge's cue
        moveFocus(out, at);
        return;
    }
    out.moved = true;
    out.cue = true;
    out.words << edgeText(m_focus.group == Group::Board);
}

void Hand::pick(Outcome &out, int slot)
{
    if (pointerGesture() || !isSlot(slot) || m_state.IsPlaced(slot) || m_slot == slot)
        return;
    const int old = m_phase == Phase::Holding ? m_slot : 0;
    m_phase = Phase::Holding;
    m_input = Input::Keyboard;
    m_slot = slot;
    m_pickSaid = true;
    out.moved = true;
    out.unmarked = old;
    out.marked = slot;
    out.words << pickText(itemText(slot));
    if (old)
        out.words << putBackText(itemText(old));
}

void Hand::place(Outcome &out, int cell, int slot)
{
    if (!accepts(cell, slot))
        return;
    // Out of the hand before the rules see it.
    if (slot == m_slot)
        letGo(out);
    const bool focusedHere =
        m_focus.group == Group::Palette && slotAt(m_focus.index) == slot;
    const bool onFocusedCell = m_focus == Place{Group::Board, cell - kFirstCell};
    const PlacementResult result = m_state.RecordPlacement(cell, itemText(slot));
    out.moved = true;
    out.placedCell = cell;
    out.placedSlot = slot;
    out.placement = result;
    out.lines.score = scoreLine(result.score);
    const QString where = placementText(cell, itemText(slot), itemText(result.coveredSlot));
    if (result.verdict != Verdict::None) {
        // The verdict first of all, then the lines it brings up in the order the page shows
        // them, then the cell.
        out.lines.verdict = verdictLine(result.verdict);
        out.lines.attempts = attemptsLine(m_state.Attempts());
        out.lines.finish = finishLine(m_state.FinishTime());
        out.lines.total = totalLine(m_state.StartTime(), m_state.FinishTime());
        out.words << out.lines.verdict << out.lines.score << out.lines.attempts
                  << out.lines.finish << out.lines.total;
    }
    out.words << where;
    out.focusRenamed = onFocusedCell;
    if (!focusedHere)
        return;
    // The focused item went from the palette: the focus goes on to the next item still there,
    // or back to the one before, told after the placement. With none left, «Сброс» takes it:
    // the next thing to do.
    for (int delta : {1, -1}) {
        for (int i = m_focus.index + delta; i >= 0 && i < kSide * kSide; i += delta) {
            if (present({Group::Palette, i})) {
                moveFocus(out, {Group::Palette, i}, true);
                return;
            }
        }
    }
    m_focus = {};
    out.focusToReset = true;
    out.focusAfterWords = true;
    if (m_frameShown) {
        out.frameChanged = true;
        out.framed = {};
    }
}

void Hand::cancel(Outcome &out, Reason reason)
{
    const int slot = m_slot;
    const bool said = m_pickSaid;
    const Phase had = letGo(out);
    if (had == Phase::Empty)
        return;
    out.moved = true;
    // A pressed item that was never carried was never in hand: nothing goes back. Taken over
    // by a pointer, an item is heard again where that pointer puts it; a reset says it itself.
    if ((had == Phase::Dragging || had == Phase::Holding) && said &&
        reason != Reason::OtherItem && reason != Reason::Reset)
        out.words << putBackText(itemText(slot));
}

Hand::Phase Hand::letGo(Outcome &out)
{
    const Phase had = m_phase;
    if (had == Phase::Holding)
        out.unmarked = m_slot;
    if (m_cursorShown) {
        out.cursor = Cursor::Restore;
        m_cursorShown = false;
    }
    m_phase = Phase::Empty;
    m_input = Input::Mouse;
    m_slot = 0;
    m_pointerId = -1;
    m_pickSaid = false;
    return had;
}

Outcome Hand::focusMoved(Place place)
{
    Outcome out;
    if (place.group == Group::None)
        place.index = -1;
    if (place == m_focus)
        return out;
    const Group was = m_focus.group;
    m_focus = place;
    if (place.group == Group::Board)
        m_boardIndex = place.index;
    out.moved = true;
    if (m_frameShown) {
        out.frameChanged = true;
        out.framed = place;
    }
    // What is in hand is said once, as the board is entered; its cells then say only
    // themselves.
    if (place.group == Group::Board && was != Group::Board && m_phase == Phase::Holding) {
        out.cue = true;
        out.words << inHandText(itemText(m_slot));
    }
    return out;
}

void Hand::moveFocus(Outcome &out, Place to, bool afterWords)
{
    m_focus = to;
    if (to.group == Group::Board)
        m_boardIndex = to.index;
    out.moved = true;
    out.focusMoves = true;
    out.focus = to;
    out.focusAfterWords = afterWords;
    if (m_frameShown) {
        out.frameChanged = true;
        out.framed = to;
    }
}

void Hand::showFrame(Outcome &out, bool shown)
{
    if (m_frameShown == shown)
        return;
    m_frameShown = shown;
    out.moved = true;
    out.frameChanged = true;
    out.framed = shown ? m_focus : Place{};
}

} // namespace kveldor

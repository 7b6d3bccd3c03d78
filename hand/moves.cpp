// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The moves, each made with the facts its kind needs and nothing else.
#include "moves.h"

namespace kveldor {

namespace {

// The input matters only for Press, Travel, Lift and PointerLost, the kinds where Hand reads it;
// the others can keep the default.
Move made(Move::Kind kind, Input input = Input::Keyboard)
{
    Move m;
    m.kind = kind;
    m.input = input;
    return m;
}

// A pointer's move: where it is, over which cell, and which finger it is.
Move pointer(Move::Kind kind, Input input, const QPoint &pos, int cell, Button button,
             int pointerId, int points)
{
    Move m = made(kind, input);
    m.pos = pos;
    m.cell = cell;
    m.button = button;
    m.pointerId = pointerId;
    m.points = points;
    return m;
}

} // namespace

Move Move::press(Input input, int slot, const QPoint &pos, Button button, bool alt,
                 int pointerId, int points)
{
    // The cell is a filler 0: Hand arms the drag from the slot and never reads a press's cell.
    Move m = pointer(Kind::Press, input, pos, 0, button, pointerId, points);
    m.slot = slot;
    m.alt = alt;
    return m;
}

Move Move::travel(Input input, const QPoint &pos, int cell, int pointerId, int points)
{
    return pointer(Kind::Travel, input, pos, cell, Button::Primary, pointerId, points);
}

Move Move::lift(Input input, const QPoint &pos, int cell, Button button, int pointerId,
                int points)
{
    // No slot is passed, as Hand drops the item it armed at the press.
    return pointer(Kind::Lift, input, pos, cell, button, pointerId, points);
}

Move Move::pointerLost(Input input)
{
    // Hand cancels only when this input matches the gesture's own, so losing the mouse leaves a
    // finger's drag alone.
    return made(Kind::PointerLost, input);
}

Move Move::keyOn(Place place, Key key, int digit, bool repeat)
{
    Move m = made(Kind::Key);
    m.place = place;
    m.key = key;
    // Read only for Key::Digit: on palette index 7 (row 1), digit 4 places that item on cell index
    // 1 * 5 + 3 = 8.
    m.digit = digit;
    m.repeat = repeat;
    return m;
}

Move Move::escape(bool alt)
{
    Move m = made(Kind::Escape);
    m.alt = alt;
    return m;
}

Move Move::tab()
{
    return made(Kind::Tab);
}

Move Move::focus(Place place)
{
    Move m = made(Kind::Focus);
    m.place = place;
    return m;
}

Move Move::drop(int cell, int slot)
{
    // A drop needs no press before it: Hand places directly, and a pair it does not accept changes
    // nothing.
    Move m = made(Kind::Drop, Input::Mouse);
    m.cell = cell;
    m.slot = slot;
    return m;
}

Move Move::cancel(Reason reason)
{
    Move m = made(Kind::Cancel);
    m.reason = reason;
    return m;
}

Move Move::page(bool solutionShown)
{
    Move m = made(Kind::Page);
    // Hand puts back what it holds even when this value is unchanged.
    m.solutionShown = solutionShown;
    return m;
}

Move Move::reset()
{
    return made(Kind::Reset);
}

} // namespace kveldor

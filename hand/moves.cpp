// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The moves, each made with the facts its kind needs and nothing else.
#include "moves.h"

namespace kveldor {

Move Move::press(Input input, int slot, const QPoint &pos, Button button, bool alt,
                 int pointerId, int points)
{
    Move m;
    m.kind = Kind::Press;
    m.input = input;
    m.slot = slot;
    m.pos = pos;
    m.button = button;
    m.alt = alt;
    m.pointerId = pointerId;
    m.points = points;
    return m;
}

Move Move::travel(Input input, const QPoint &pos, int cell, int pointerId, int points)
{
    Move m;
    m.kind = Kind::Travel;
    m.input = input;
    m.pos = pos;
    m.cell = cell;
    m.pointerId = pointerId;
    m.points = points;
    return m;
}

Move Move::lift(Input input, const QPoint &pos, int cell, Button button, int pointerId,
                int points)
{
    Move m = travel(input, pos, cell, pointerId, points);
    m.kind = Kind::Lift;
    m.button = button;
    return m;
}

Move Move::pointerLost(Input input)
{
    Move m;
    m.kind = Kind::PointerLost;
    m.input = input;
    return m;
}

Move Move::keyOn(Place place, Key key, int digit)
{
    Move m;
    m.place = place;
    m.kind = Kind::Key;
    m.input = Input::Keyboard;
    m.key = key;
    m.digit = digit;
    return m;
}

Move Move::escape(bool alt)
{
    Move m;
    m.kind = Kind::Escape;
    m.input = Input::Keyboard;
    m.alt = alt;
    return m;
}

Move Move::tab()
{
    Move m;
    m.kind = Kind::Tab;
    m.input = Input::Keyboard;
    return m;
}

Move Move::focus(Place place)
{
    Move m;
    m.kind = Kind::Focus;
    m.input = Input::Keyboard;
    m.place = place;
    return m;
}

Move Move::drop(int cell, int slot)
{
    Move m;
    m.kind = Kind::Drop;
    m.cell = cell;
    m.slot = slot;
    return m;
}

Move Move::cancel(Reason reason)
{
    Move m;
    m.kind = Kind::Cancel;
    m.reason = reason;
    return m;
}

Move Move::page(bool solutionShown)
{
    Move m;
    m.kind = Kind::Page;
    m.solutionShown = solutionShown;
    return m;
}

Move Move::reset()
{
    Move m;
    m.kind = Kind::Reset;
    return m;
}

} // namespace kveldor

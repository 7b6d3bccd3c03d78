// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The player's moves as the hand takes them, whatever made them (a mouse, a finger, a pen, a key
// or a screen reader's action), and the one outcome the hand gives back for each: what the page
// shows next and the words a screen reader says. No widget and no event is in here: the window
// turns its events into moves and shows the outcomes.
#pragma once

#include "attemptstate.h"

#include <QPoint>
#include <QString>
#include <QStringList>

namespace kveldor {

// What holds (or pressed) the item. Each pointer runs its own gesture and only its own moves
// go on with it.
enum class Input { Mouse, Touch, Pen, Keyboard };

// The two grids of pictures the keyboard moves in, or neither.
enum class Group { None, Palette, Board };

// A place in a grid: the picture at `index` (0..24, row by row) of `group`.
struct Place
{
    Group group = Group::None;
    int index = -1;
    bool operator==(const Place &other) const
    {
        return group == other.group && index == other.index;
    }
    bool operator!=(const Place &other) const { return !(*this == other); }
};

// Why an item went back to the palette (or a pressed one was never taken).
enum class Reason {
    Escape,        // Escape without Alt, wherever the focus is
    Reset,         // «Сброс»
    PageChange,    // the solution page was left
    FocusLost,     // another window or program was activated, ours was hidden, a touch cancelled
    WindowClosing, // the window is closing
    OtherItem,     // a pointer pressed an item while one was picked by keyboard
    NotOnACell,    // a pointer let go anywhere but over a cell that takes the item
    TooShort,      // a pointer let go before the drag began
    SecondFinger,  // a second finger came down during a finger's drag
};

// The keys the grids know, on the picture that has the focus.
enum class Key {
    Left, Right, Up, Down,
    RowStart, RowEnd,   // Home, End
    GridStart, GridEnd, // Ctrl+Home, Ctrl+End
    ColumnStart, ColumnEnd, // PageUp, PageDown
    Select,             // Space, Enter
    Digit,              // 0..5 (Move::digit)
};

// A pointer's button: the primary one (the mouse's left, a finger, a pen's tip), the secondary
// one (the mouse's right), or any other.
enum class Button { Primary, Secondary, Other };

struct Move
{
    enum class Kind {
        Press,       // a pointer came down in the window, on palette slot `slot` (0: elsewhere)
        Travel,      // a pointer moved to `pos`, over board cell `cell` (0: none)
        Lift,        // a pointer let go at `pos`, over cell `cell` (0: none)
        PointerLost, // the platform took pointer `input` away (a touch sequence cancelled)
        Key,         // key `key` on the focused picture, the one at `place`; `repeat` when it
                     // is the platform's repeat of a key held down
        Escape,      // Escape, wherever the focus is; `alt` while Alt is held
        Tab,         // Tab or Shift+Tab in the window: the focus frame shows from now on
        Focus,       // the focus came to `place` (Group::None: to no picture)
        Drop,        // item `slot` dropped on cell `cell` by the cells' drop handler
        Cancel,      // the item in hand (or pressed) goes back, for `reason`
        Page,        // the page shown changed: `solutionShown` tells which
        Reset,       // «Сброс»
    };

    Kind kind = Kind::Cancel;
    Input input = Input::Mouse;
    int slot = 0;
    int cell = 0;
    QPoint pos;
    int pointerId = -1;   // a finger's touch point; -1 for the others
    int points = 1;       // how many fingers one touch event carries
    Button button = Button::Primary;
    bool alt = false;
    Key key = Key::Select;
    int digit = 0;
    bool repeat = false;
    Place place;
    Reason reason = Reason::Escape;
    bool solutionShown = false;

    static Move press(Input input, int slot, const QPoint &pos, Button button = Button::Primary,
                      bool alt = false, int pointerId = -1, int points = 1);
    static Move travel(Input input, const QPoint &pos, int cell, int pointerId = -1,
                       int points = 1);
    static Move lift(Input input, const QPoint &pos, int cell, Button button = Button::Primary,
                     int pointerId = -1, int points = 1);
    static Move pointerLost(Input input);
    static Move keyOn(Place place, Key key, int digit = 0, bool repeat = false);
    static Move escape(bool alt);
    static Move tab();
    static Move focus(Place place);
    static Move drop(int cell, int slot);
    static Move cancel(Reason reason);
    static Move page(bool solutionShown);
    static Move reset();
};

// The pointer's shape while a pointer's drag runs.
enum class Cursor { Keep, Drag, NoDrop, Restore };

// The status lines a placement or a reset brings up, built once by the rules' texts; empty
// where the page keeps its line.
struct ResultLines
{
    QString score;    // lblErrors, after every placement (hidden until a verdict)
    QString verdict;  // lblAnswer
    QString attempts; // lblPopytka
    QString finish;   // lblFinishTime
    QString total;    // lblTotalTime
};

struct Outcome
{
    bool moved = false;     // false: "no move", nothing changed and nothing to show
    bool takesInput = false; // the input is used up: the window keeps it from Qt

    // A placement: item `placedSlot` on cell `placedCell` with what the rules said.
    int placedCell = 0;
    int placedSlot = 0;
    PlacementResult placement;
    // A reset: the palette full and the board blank again.
    bool reset = false;
    QList<int> cleared; // the cells a reset emptied
    ResultLines lines;

    // The palette's "taken" mark: off `unmarked`, on `marked` (0: none).
    int unmarked = 0;
    int marked = 0;

    // The focus goes to `focus` (when `focusMoves`), or, when the last item has left the palette
    // under it, to «Сброс» (`focusToReset`). With `focusAfterWords` a screen reader is told of
    // that focus after the words below, the move's result first.
    bool focusMoves = false;
    Place focus;
    bool focusToReset = false;
    bool focusAfterWords = false;
    // The placement was on the cell that has the keyboard's focus: a reader is told of its new
    // name after the words (Orca 48 speaks a renamed focus; the words say it first).
    bool focusRenamed = false;
    // The focus frame: shown on `framed` alone (Group::None: on no picture), when it changed.
    bool frameChanged = false;
    Place framed;

    Cursor cursor = Cursor::Keep;

    // What a screen reader says, in order: the move's result first. A cue is no move: the status
    // bar keeps repeating the last move.
    QStringList words;
    bool cue = false;
};

} // namespace kveldor

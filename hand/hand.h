// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The player's hand: the one item taken from the palette, whatever took it, the keyboard's place
// on the palette and the board, the one rule for where an item may go, the one placement, the
// one way to put an item back, and the words each of these says. It takes one move at a time and
// gives one outcome for it; a move it cannot take is "no move" and changes nothing.
#pragma once

#include "attemptstate.h"
#include "moves.h"

namespace kveldor {

class Hand
{
public:
    // A pointer's drag begins once it is this far from the press, horizontally or vertically.
    static constexpr int kThreshold = 5;
    static constexpr int kSide = 5; // both grids are 5 × 5

    enum class Phase {
        Empty,    // nothing in hand
        Armed,    // a pointer pressed an item and has not yet moved past the threshold
        Dragging, // a pointer carries the item
        Holding,  // the keyboard picked the item up
    };

    // `state` is the run's puzzle state; it must outlive the hand.
    explicit Hand(AttemptState &state);

    Outcome take(const Move &move);

    Phase phase() const { return m_phase; }
    Input input() const { return m_input; }
    // The palette slot of the item in hand or pressed, 0 when empty.
    int item() const { return m_slot; }
    // Whether an item is in hand: a pointer's drag under way or a keyboard pick.
    bool holds() const { return m_phase == Phase::Dragging || m_phase == Phase::Holding; }
    // Whether a pointer's gesture runs (pressed or dragging): only then do its moves and its
    // lift matter.
    bool tracksPointer() const { return pointerGesture(); }

    // The one rule: whether item `slot` may go on cell `cell` now (any cell takes any item not
    // yet placed in this attempt, a covered cell too).
    bool accepts(int cell, int slot) const;

    // The keyboard's place: the focused picture, and the picture Tab brings the focus to in
    // `group` (the board's last place; the palette's picture in the keyboard's hand, or else its
    // first item still there), Group::None when there is none (an empty palette).
    Place focus() const { return m_focus; }
    Place entry(Group group) const;
    // Whether the picture at `place` is there to take the focus (a placed item is not).
    bool present(Place place) const;
    bool frameShown() const { return m_frameShown; }

    // What a screen reader calls picture `number` now: a palette item by its text, "…, взята"
    // while the keyboard holds it; a board cell by its house, row and what it shows.
    QString nameOf(int number) const;
    bool solutionShown() const { return m_solutionShown; }

private:
    Outcome press(const Move &move);
    Outcome travel(const Move &move);
    Outcome lift(const Move &move);
    Outcome key(const Move &move);
    // Whether the grids have a use for key `move` on a picture of `group`.
    static bool usesKey(const Move &move, Group group);
    Outcome focusMoved(Place place);
    Outcome escape(bool alt);

    // Arms a pointer's drag of `slot` pressed at `pos`; a keyboard pick goes back first.
    void arm(Outcome &out, int slot, Input input, const QPoint &pos, int pointerId);
    void pick(Outcome &out, int slot);
    // Places `slot` on `cell` (accepts() checked), with the page's lines and the words.
    void place(Outcome &out, int cell, int slot);
    // The item in hand, or the pressed one, goes back; the words say so where the pick was said.
    void cancel(Outcome &out, Reason reason);
    // Empties the hand, unmarks a keyboard pick and restores the pointer's shape.
    Phase letGo(Outcome &out);
    void moveFocus(Outcome &out, Place to, bool afterWords = false);
    void showFrame(Outcome &out, bool shown);
    // Arrow keys and the rest: the focus to the next picture there along `rows`, `columns`,
    // or to the first one there from `from` on when `jump` (Home, End and the like).
    void step(Outcome &out, int rows, int columns);
    void jump(Outcome &out, int fromRow, int fromColumn, int rows, int columns);
    bool pointerGesture() const { return m_phase == Phase::Armed || m_phase == Phase::Dragging; }
    int cellAt(int index) const { return kFirstCell + index; }
    int slotAt(int index) const { return kFirstSlot + index; }

    AttemptState &m_state;
    Phase m_phase = Phase::Empty;
    Input m_input = Input::Mouse;
    int m_slot = 0;
    int m_pointerId = -1;
    QPoint m_pressPos;
    bool m_cursorShown = false;
    bool m_pickSaid = false; // the keyboard's pick was told, so its put-back is told too
    Place m_focus;
    int m_boardIndex = 0; // the board's place, kept while the focus is elsewhere
    bool m_frameShown = false;
    bool m_solutionShown = false;
};

} // namespace kveldor

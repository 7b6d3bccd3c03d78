// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The player's hand: the one item taken from the palette, whatever took it (the mouse with Alt, a
// finger, a pen or the keyboard), the one rule for where it may go, the one placement and the one
// way to put it back.
#pragma once

#include "attemptstate.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QMouseEvent;
class QWidget;

namespace kveldor {

class Hand : public QObject
{
    Q_OBJECT
public:
    // A pointer's drag begins once it is this far from the press, horizontally or vertically.
    static constexpr int kThreshold = 5;

    // What holds the item. Each pointer runs the same gesture and listens only to its own
    // events, so the mouse events a platform or Qt makes up from a finger or a pen never end it.
    enum class Input { Mouse, Touch, Pen, Keyboard };

    enum class Phase {
        Empty,    // nothing in hand
        Armed,    // a pointer pressed an item and has not yet moved past the threshold
        Dragging, // a pointer carries the item
        Holding,  // the keyboard picked the item up
    };

    // Why an item went back to the palette (or a pressed one was never taken).
    enum class Reason {
        Escape,        // Escape without Alt, wherever the focus is
        Reset,         // «Сброс»
        PageChange,    // the solution page was left
        FocusLost,     // another window or program was activated, or ours was hidden
        WindowClosing, // the window is closing
        OtherItem,     // a pointer pressed another item while one was picked by keyboard
        NotOnACell,    // a pointer let go anywhere but over a cell that takes the item
        TooShort,      // a pointer let go before the drag began
        SecondFinger,  // a second finger came down during a finger's drag
    };
    Q_ENUM(Reason)

    // The board cell (26..50) under the global point `globalPos`, or 0: no cell, or a cell that
    // another window covers there.
    using CellAt = std::function<int(const QPoint &globalPos)>;
    // The palette slot (1..25) of the item `object` is, or 0.
    using SlotOf = std::function<int(const QObject *object)>;

    // `window` is the game's window, `state` the run's puzzle state; both outlive the hand.
    Hand(QWidget *window, AttemptState &state, CellAt cellAt, SlotOf slotOf);
    ~Hand() override;

    // A pointer pressed palette slot `slot` at `globalPress`: the item is taken once the
    // pointer has moved kThreshold away. With Input::Touch, `touchPointId` is the finger's point.
    // Ignored while a pointer's gesture runs, or for an item already placed.
    void arm(int slot, Input input, const QPoint &globalPress, int touchPointId = -1);
    // The keyboard picks palette slot `slot` up; another item the keyboard held goes back.
    // Ignored while a pointer's gesture runs, or for an item already placed.
    void pick(int slot);

    // The one rule: whether the item in hand may go on cell `cell` now.
    bool accepts(int cell) const;
    // Whether the item of slot `slot` may go on cell `cell`: the rules take it there.
    bool mayPlace(int cell, int slot) const;

    // The one placement: the item of slot `slot` onto cell `cell`, scored by the rules, if
    // mayPlace(cell, slot). Every drop, by any input, passes here. When it is the item in hand,
    // the hand is empty afterwards. Emits placed(); returns what the rules said (recorded false
    // when refused).
    PlacementResult place(int cell, int slot);

    // The one cancel: the item in hand, or the pressed one, goes back; nothing is placed.
    // Emits putBack() when an item was in hand (Dragging or Holding). Does nothing when empty.
    void cancel(Reason reason);

    // The events of the whole application, handed over by the window's one event filter: the
    // pointers' moves and lifts, Escape, and the loss of the window. Returns true to take the
    // event.
    bool handle(QObject *watched, QEvent *event);

    Phase phase() const { return m_phase; }
    Input input() const { return m_input; }
    // The palette slot of the item in hand or pressed, 0 when empty.
    int item() const { return m_slot; }
    // Whether an item is in hand: a pointer's drag under way or a keyboard pick.
    bool holds() const { return m_phase == Phase::Dragging || m_phase == Phase::Holding; }

    // Whether `event` is a mouse event a real mouse made, not one made up from a finger or a pen.
    static bool isFromMouse(const QMouseEvent *event);

signals:
    // Whoever tells the player what happens (the window's marks, a screen reader) listens here.
    // Each is emitted once per change, after the state has changed.

    // Item `slot` was taken in hand: picked by the keyboard, or a pointer's drag began.
    void picked(int slot);
    // The keyboard picked item `newSlot` while it held `oldSlot`, which is back on the palette.
    void pickReplaced(int oldSlot, int newSlot);
    // Item `slot`, which was in hand, is back on the palette, for `reason`.
    void putBack(int slot, kveldor::Hand::Reason reason);
    // Item `slot` was placed on cell `cell`, covering the item of `coveredSlot` (0: the cell was
    // blank); `result` is what the rules said (score, placements, verdict).
    void placed(int cell, int slot, int coveredSlot, const kveldor::PlacementResult &result);

private:
    bool handleMouse(QEvent *event);
    bool handleTouch(QObject *watched, QEvent *event);
    bool handlePen(QObject *watched, QEvent *event);
    void moveTo(const QPoint &globalPos);
    void release(const QPoint &globalPos);
    // Empties the hand and restores the pointer's shape; returns the phase it had.
    Phase letGo();
    bool pointerGesture() const { return m_phase == Phase::Armed || m_phase == Phase::Dragging; }

    QWidget *m_window;
    AttemptState &m_state;
    CellAt m_cellAt;
    SlotOf m_slotOf;
    Phase m_phase = Phase::Empty;
    Input m_input = Input::Mouse;
    int m_slot = 0;
    int m_touchPointId = -1;
    QPoint m_pressPos;
    bool m_cursorOverridden = false;
};

} // namespace kveldor

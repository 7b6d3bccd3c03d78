// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The one translation from Qt's events to the hand's moves: a mouse's, a finger's and a pen's
// presses, moves and lifts, the keys on the two grids and Escape anywhere, the focus coming to a
// picture and the window's loss of the pointer and the keyboard. Nothing is decided here: the
// hand takes or refuses each move.
#pragma once

#include "moves.h"

#include <functional>
#include <optional>

class QEvent;
class QMouseEvent;
class QObject;
class QPoint;
class QWidget;

namespace kveldor {

class EventMoves
{
public:
    // The palette slot (1..25) of item widget `object`, or 0; the same of a board cell
    // (26..50); the cell under a global point, if our window, not another, is there.
    using NumberOf = std::function<int(const QObject *object)>;
    using CellAt = std::function<int(const QPoint &globalPos)>;
    // Whether a pointer's gesture runs: without one, a pointer's moves and lifts make no move,
    // and the cell under every mouse move over the program is not looked up for nothing.
    using Tracking = std::function<bool()>;

    EventMoves(QWidget *window, NumberOf slotOf, NumberOf cellOf, CellAt cellAt,
               Tracking tracking);

    // The move `event` on its way to `watched` makes, if any.
    std::optional<Move> moveFor(QObject *watched, QEvent *event) const;

    // A key in the window that turns the page, the same on every platform: 1 to the next page,
    // -1 to the one before, 0 for any other event. Alt+PageDown and Alt+PageUp, which no
    // browser keeps for itself (a page in a browser never gets Ctrl+Tab or Ctrl+PageDown, its
    // tabs' keys), and Ctrl+Tab and Ctrl+Shift+Tab as a desktop program's tabs take them.
    int pageStep(const QObject *watched, const QEvent *event) const;

    // Whether `event` is a mouse event a real mouse made, not one made up from a finger or a pen.
    static bool isFromMouse(const QMouseEvent *event);

private:
    bool inWindow(const QObject *watched) const;
    std::optional<Move> keyMove(QObject *watched, QEvent *event) const;
    std::optional<Move> touchMove(QObject *watched, QEvent *event) const;
    // The grid place of picture `object`, Group::None for any other object.
    Place placeOf(const QObject *object) const;

    QWidget *m_window;
    NumberOf m_slotOf;
    NumberOf m_cellOf;
    CellAt m_cellAt;
    Tracking m_tracking;
};

} // namespace kveldor

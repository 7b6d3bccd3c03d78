// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A player for the benchmarks: mouse events handed to Qt's window system layer, as a platform
// plugin hands them over, so that the real window finds the control under the pointer, keeps the
// implicit grab and runs the hand, as with a user's mouse.
#pragma once

#include <QPoint>

class QWidget;
class QWindow;

namespace kveldor::bench {

class Player
{
public:
    explicit Player(QWidget *window);

    // Alt and the left button pressed over the middle of `item`, the pointer moved in a few
    // steps to the middle of `cell`: the drag is under way, the button still held.
    void dragOnto(QWidget *item, QWidget *cell);
    // The left button released where the pointer is (with Alt held); the release is delivered,
    // and so the drop is done, when this returns. Nothing is painted yet.
    void release();
    // A left click on the middle of `widget`.
    void click(QWidget *widget);
    // A left click at `pos` in `widget`'s coordinates.
    void clickAt(QWidget *widget, QPoint pos);

private:
    void send(int type, int button, bool alt);
    QPoint at(QWidget *widget, QPoint pos) const;

    QWidget *m_window;
    QWindow *m_handle;
    QPoint m_pos;
    bool m_held = false;
    int m_timestamp = 0;
};

} // namespace kveldor::bench

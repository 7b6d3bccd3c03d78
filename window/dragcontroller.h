// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The in-window drag of a palette item: armed by a press, begun past a 5-pixel threshold, ended
// by a button release (a drop at the pointer), Escape without Alt, or losing the mouse (a cancel).
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kveldor {

class DragController : public QObject
{
    Q_OBJECT
public:
    // A drag begins once the pointer is this far from the press, horizontally or vertically.
    static constexpr int kThreshold = 5;

    enum class State { Idle, Armed, Dragging };

    // Whether `target` accepts `source` being dragged over it.
    using AcceptFn = std::function<bool(QWidget *target, QWidget *source)>;
    // `source` released over `target`, which accepted it.
    using DropFn = std::function<void(QWidget *target, QWidget *source)>;

    // Drops land on children of `window`, the control under the pointer being the target.
    DragController(QWidget *window, AcceptFn accept, DropFn drop);
    ~DragController() override;

    // A left press with Alt on `source` at `globalPress`: the drag waits for the threshold.
    // Ignored while a drag is armed or under way.
    void arm(QWidget *source, const QPoint &globalPress);

    // Ends the gesture with no effect.
    void cancel();

    State state() const { return m_state; }
    QWidget *source() const { return m_source; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveTo(const QPoint &globalPos);
    void release(const QPoint &globalPos);
    // The control under `globalPos` if it accepts the source, else nullptr.
    QWidget *acceptingTargetAt(const QPoint &globalPos) const;
    void finish();

    QWidget *m_window;
    AcceptFn m_accept;
    DropFn m_drop;
    State m_state = State::Idle;
    QPointer<QWidget> m_source;
    QPoint m_pressPos;
    bool m_cursorOverridden = false;
};

} // namespace kveldor

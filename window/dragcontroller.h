// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The in-window drag of a palette item, by mouse, finger or pen: armed by a press, begun past a
// 5-pixel threshold, ended by a release (a drop at the pointer) or a cancel (Escape without Alt,
// losing the window, or a second finger).
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

class QMouseEvent;

namespace kveldor {

class DragController : public QObject
{
    Q_OBJECT
public:
    // A drag begins once the pointer is this far from the press, horizontally or vertically.
    static constexpr int kThreshold = 5;

    enum class State { Idle, Armed, Dragging };

    // What holds the item. Each kind runs the same gesture and listens only to its own events,
    // so the mouse events a platform or Qt makes up from a finger or a pen never end it.
    enum class Input { Mouse, Touch, Pen };

    // Whether `target` accepts `source` being dragged over it.
    using AcceptFn = std::function<bool(QWidget *target, QWidget *source)>;
    // `source` released over `target`, which accepted it.
    using DropFn = std::function<void(QWidget *target, QWidget *source)>;

    // Drops land on children of `window`, the control under the pointer being the target.
    DragController(QWidget *window, AcceptFn accept, DropFn drop);
    ~DragController() override;

    // A press on `source` at `globalPress` (a left press with Alt, a finger, a pen tip): the
    // drag waits for the threshold. With Input::Touch, `touchPointId` is the finger's point.
    // Ignored while a drag is armed or under way.
    void arm(QWidget *source, const QPoint &globalPress, Input input = Input::Mouse,
             int touchPointId = -1);

    // Ends the gesture with no effect.
    void cancel();

    State state() const { return m_state; }
    QWidget *source() const { return m_source; }
    Input input() const { return m_input; }

    // Whether `event` is a mouse event a real mouse made, not one made up from a finger or a pen.
    static bool isFromMouse(const QMouseEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool filterMouse(QEvent *event);
    bool filterTouch(QEvent *event);
    bool filterPen(QEvent *event);
    void moveTo(const QPoint &globalPos);
    void release(const QPoint &globalPos);
    // The control under `globalPos` if it accepts the source, else nullptr.
    QWidget *acceptingTargetAt(const QPoint &globalPos) const;
    void finish();

    QWidget *m_window;
    AcceptFn m_accept;
    DropFn m_drop;
    State m_state = State::Idle;
    Input m_input = Input::Mouse;
    int m_touchPointId = -1;
    QPointer<QWidget> m_source;
    QPoint m_pressPos;
    bool m_cursorOverridden = false;
};

} // namespace kveldor

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drag gesture as one ordered press / drag / drop-or-cancel sequence, whatever holds the item.
// Qt's QDrag would show a picture under the pointer, ignore right-button drops, always let Escape
// cancel and know nothing of fingers; the game needs none of that, so the gesture is followed
// here through an application event filter that lives only as long as the gesture.
#include "dragcontroller.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTouchEvent>

#include <utility>

namespace kveldor {

DragController::DragController(QWidget *window, AcceptFn accept, DropFn drop)
    : QObject(window), m_window(window), m_accept(std::move(accept)), m_drop(std::move(drop))
{
}

DragController::~DragController()
{
    finish();
}

bool DragController::isFromMouse(const QMouseEvent *event)
{
    if (event->source() != Qt::MouseEventNotSynthesized)
        return false;
    // Qt marks what it makes up itself, and also gives such events the device they came from.
    const QPointingDevice *device = event->pointingDevice();
    if (!device)
        return true;
    switch (device->type()) {
    case QInputDevice::DeviceType::TouchScreen:
    case QInputDevice::DeviceType::Stylus:
    case QInputDevice::DeviceType::Airbrush:
        return false;
    default:
        return true; // a mouse, a touchpad moving the pointer, a tablet's puck
    }
}

void DragController::arm(QWidget *source, const QPoint &globalPress, Input input, int touchPointId)
{
    if (m_state != State::Idle || !source)
        return;
    m_state = State::Armed;
    m_input = input;
    m_touchPointId = touchPointId;
    m_source = source;
    m_pressPos = globalPress;
    qApp->installEventFilter(this);
}

void DragController::cancel()
{
    finish();
}

void DragController::finish()
{
    if (m_state != State::Idle && qApp)
        qApp->removeEventFilter(this);
    if (m_cursorOverridden) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorOverridden = false;
    }
    m_state = State::Idle;
    m_input = Input::Mouse;
    m_touchPointId = -1;
    m_source = nullptr;
}

bool DragController::eventFilter(QObject *watched, QEvent *event)
{
    if (m_state == State::Idle || !m_source) {
        finish();
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return filterMouse(event);
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return filterTouch(event);
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return filterPen(event);
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // With Alt still held, Escape does not cancel.
        if (key->key() == Qt::Key_Escape && !(key->modifiers() & Qt::AltModifier)) {
            cancel();
            return true;
        }
        return false;
    }
    case QEvent::ApplicationDeactivate:
        cancel();
        return false;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // The program has lost the mouse: another window took it, or ours went away.
        if (watched == m_window || watched == m_source.data())
            cancel();
        return false;
    default:
        return false;
    }
}

bool DragController::filterMouse(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Mouse events made up from a finger or a pen neither move nor end any gesture: the finger's
    // or the pen's own events do, and a made-up release would drop a second time.
    if (m_input != Input::Mouse || !isFromMouse(mouse))
        return false;
    if (event->type() == QEvent::MouseMove) {
        moveTo(mouse->globalPosition().toPoint());
        return m_state == State::Dragging;
    }
    if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton)
        return false;
    release(mouse->globalPosition().toPoint());
    return true;
}

bool DragController::filterTouch(QEvent *event)
{
    if (m_input != Input::Touch) {
        // A finger that comes down during a mouse or pen drag has nothing to do with it.
        return false;
    }
    auto *touch = static_cast<QTouchEvent *>(event);
    if (event->type() == QEvent::TouchCancel) {
        cancel();
        return false;
    }
    if (event->type() == QEvent::TouchBegin) {
        // A second finger, wherever it lands, cancels; it is taken here so that it neither
        // presses what lies under it nor starts a drag of its own.
        cancel();
        event->accept();
        return true;
    }
    const QEventPoint *finger = nullptr;
    for (const QEventPoint &point : touch->points()) {
        if (point.id() != m_touchPointId) {
            cancel(); // a second finger near the first one shares its event
            return false;
        }
        finger = &point;
    }
    if (!finger)
        return false;
    event->accept();
    const QPoint at = finger->globalPosition().toPoint();
    if (event->type() == QEvent::TouchEnd || finger->state() == QEventPoint::State::Released)
        release(at);
    else
        moveTo(at);
    return true;
}

bool DragController::filterPen(QEvent *event)
{
    if (m_input != Input::Pen)
        return false;
    auto *pen = static_cast<QTabletEvent *>(event);
    // Taken, so that Qt makes up no mouse event from it.
    event->accept();
    if (event->type() == QEvent::TabletMove)
        moveTo(pen->globalPosition().toPoint());
    else if (pen->button() == Qt::LeftButton) // the tip lifted; a barrel button changes nothing
        release(pen->globalPosition().toPoint());
    return true;
}

void DragController::moveTo(const QPoint &globalPos)
{
    if (m_state == State::Armed) {
        const QPoint distance = globalPos - m_pressPos;
        if (qAbs(distance.x()) < kThreshold && qAbs(distance.y()) < kThreshold)
            return;
        m_state = State::Dragging;
    }
    const Qt::CursorShape shape =
        acceptingTargetAt(globalPos) ? Qt::DragMoveCursor : Qt::ForbiddenCursor;
    if (!m_cursorOverridden) {
        QGuiApplication::setOverrideCursor(shape);
        m_cursorOverridden = true;
    } else {
        QGuiApplication::changeOverrideCursor(shape);
    }
}

void DragController::release(const QPoint &globalPos)
{
    // Released before the threshold: no drag took place.
    if (m_state != State::Dragging) {
        finish();
        return;
    }
    QWidget *source = m_source;
    QWidget *target = acceptingTargetAt(globalPos);
    finish();
    if (target)
        m_drop(target, source);
}

QWidget *DragController::acceptingTargetAt(const QPoint &globalPos) const
{
    if (!m_window->isVisible())
        return nullptr;
    QWidget *under = m_window->childAt(m_window->mapFromGlobal(globalPos));
    return under && m_accept(under, m_source) ? under : nullptr;
}

} // namespace kveldor

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The hand as one ordered pick / move / drop-or-cancel sequence, whatever holds the item.
// Qt's QDrag would show a picture under the pointer, ignore right-button drops, always let Escape
// cancel and know nothing of fingers or of the keyboard; the game needs none of that, so the
// gesture is followed here from the events the window's one application filter hands over.
#include "hand.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWidget>

#include <utility>

namespace kveldor {

Hand::Hand(QWidget *window, AttemptState &state, CellAt cellAt, SlotOf slotOf)
    : QObject(window), m_window(window), m_state(state), m_cellAt(std::move(cellAt)),
      m_slotOf(std::move(slotOf))
{
}

Hand::~Hand()
{
    letGo();
}

bool Hand::isFromMouse(const QMouseEvent *event)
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

void Hand::arm(int slot, Input input, const QPoint &globalPress, int touchPointId)
{
    if (pointerGesture() || input == Input::Keyboard || m_state.IsPlaced(slot) || !isSlot(slot))
        return;
    // A pointer takes over from the keyboard: its pick goes back first.
    if (m_phase == Phase::Holding)
        cancel(Reason::OtherItem);
    m_phase = Phase::Armed;
    m_input = input;
    m_slot = slot;
    m_touchPointId = touchPointId;
    m_pressPos = globalPress;
}

void Hand::pick(int slot)
{
    if (pointerGesture() || m_state.IsPlaced(slot) || !isSlot(slot) || m_slot == slot)
        return;
    const int old = m_phase == Phase::Holding ? m_slot : 0;
    m_phase = Phase::Holding;
    m_input = Input::Keyboard;
    m_slot = slot;
    if (old)
        emit pickReplaced(old, slot);
    else
        emit picked(slot);
}

bool Hand::mayPlace(int cell, int slot) const
{
    return m_state.CanPlace(cell, slot);
}

bool Hand::accepts(int cell) const
{
    return holds() && mayPlace(cell, m_slot);
}

PlacementResult Hand::place(int cell, int slot)
{
    if (!mayPlace(cell, slot))
        return {false, m_state.Score(), m_state.PlaceCount(), Verdict::None, 0};
    // Out of the hand before the rules see it: whatever listens to placed() finds it empty.
    if (slot == m_slot)
        letGo();
    const PlacementResult result = m_state.RecordPlacement(cell, itemText(slot));
    emit placed(cell, slot, result.coveredSlot, result);
    return result;
}

void Hand::cancel(Reason reason)
{
    const int slot = m_slot;
    const Phase had = letGo();
    // A pressed item that was never carried was never in hand: nothing goes back.
    if (had == Phase::Dragging || had == Phase::Holding)
        emit putBack(slot, reason);
}

Hand::Phase Hand::letGo()
{
    const Phase had = m_phase;
    if (m_cursorOverridden) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorOverridden = false;
    }
    m_phase = Phase::Empty;
    m_input = Input::Mouse;
    m_slot = 0;
    m_touchPointId = -1;
    return had;
}

bool Hand::handle(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Wherever the focus is in the window. With Alt still held, Escape does not cancel.
        if (m_phase == Phase::Empty || key->key() != Qt::Key_Escape ||
            (key->modifiers() & Qt::AltModifier))
            return false;
        cancel(Reason::Escape);
        return true;
    }
    case QEvent::ApplicationDeactivate:
        cancel(Reason::FocusLost);
        return false;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // The program has lost the mouse and the keyboard: another window took them, or ours
        // went away.
        if (watched == m_window)
            cancel(Reason::FocusLost);
        return false;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return pointerGesture() && handleMouse(event);
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return handleTouch(watched, event);
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return handlePen(watched, event);
    default:
        return false;
    }
}

bool Hand::handleMouse(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Mouse events made up from a finger or a pen neither move nor end any gesture: the finger's
    // or the pen's own events do, and a made-up release would drop a second time.
    if (m_input != Input::Mouse || !isFromMouse(mouse))
        return false;
    if (event->type() == QEvent::MouseMove) {
        moveTo(mouse->globalPosition().toPoint());
        return m_phase == Phase::Dragging;
    }
    if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton)
        return false;
    release(mouse->globalPosition().toPoint());
    // The release goes on to the pressed widget all the same: Qt lets go of the implicit grab
    // it gave that widget at the press only when the widget gets its release. Taken here, the
    // grab stayed, and the widget went on taking the pointer's moves (and showing its tooltip)
    // wherever the pointer went, until the next press.
    return false;
}

bool Hand::handleTouch(QObject *watched, QEvent *event)
{
    auto *touch = static_cast<QTouchEvent *>(event);
    if (!pointerGesture() || m_input != Input::Touch) {
        // A finger put down on a palette item takes it: no modifier is needed. One finger on a
        // touch screen; a touchpad moves the pointer and is the mouse's business. A finger that
        // comes down during a mouse or pen drag has nothing to do with it.
        const int slot = m_slotOf(watched);
        if (event->type() != QEvent::TouchBegin || pointerGesture() || !slot ||
            touch->device()->type() != QInputDevice::DeviceType::TouchScreen ||
            touch->points().size() != 1)
            return false;
        const QEventPoint &finger = touch->points().constFirst();
        arm(slot, Input::Touch, finger.globalPosition().toPoint(), finger.id());
        if (m_phase != Phase::Armed)
            return false;
        event->accept(); // taken, so that Qt makes up no mouse press from it
        return true;
    }
    if (event->type() == QEvent::TouchCancel) {
        cancel(Reason::FocusLost);
        return false;
    }
    if (event->type() == QEvent::TouchBegin) {
        // A touch sequence that begins during the drag cancels it: a finger on another touch
        // screen, whose points are numbered afresh (the loop below would take it for the
        // dragging finger). It is taken here so that it neither presses what lies under it nor
        // starts a drag of its own. A second finger on the same screen comes within the first
        // one's sequence, to the loop.
        cancel(Reason::SecondFinger);
        event->accept();
        return true;
    }
    const QEventPoint *finger = nullptr;
    for (const QEventPoint &point : touch->points()) {
        if (point.id() != m_touchPointId) {
            cancel(Reason::SecondFinger); // a second finger near the first one shares its event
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

bool Hand::handlePen(QObject *watched, QEvent *event)
{
    auto *pen = static_cast<QTabletEvent *>(event);
    if (event->type() == QEvent::TabletPress) {
        // The pen's tip on a palette item takes it; a barrel button alone is not the tip.
        const int slot = m_slotOf(watched);
        if (pointerGesture() || !slot || pen->button() != Qt::LeftButton)
            return false;
        arm(slot, Input::Pen, pen->globalPosition().toPoint());
        if (m_phase != Phase::Armed)
            return false;
        event->accept(); // taken, so that Qt makes up no mouse press from it
        return true;
    }
    if (!pointerGesture() || m_input != Input::Pen)
        return false;
    // Taken, so that Qt makes up no mouse event from it.
    event->accept();
    if (event->type() == QEvent::TabletMove)
        moveTo(pen->globalPosition().toPoint());
    else if (pen->button() == Qt::LeftButton) // the tip lifted; a barrel button changes nothing
        release(pen->globalPosition().toPoint());
    return true;
}

void Hand::moveTo(const QPoint &globalPos)
{
    if (m_phase == Phase::Armed) {
        const QPoint distance = globalPos - m_pressPos;
        if (qAbs(distance.x()) < kThreshold && qAbs(distance.y()) < kThreshold)
            return;
        m_phase = Phase::Dragging;
        emit picked(m_slot);
    }
    // The pointer shows whether a release here would place: the same rule as the drop.
    const Qt::CursorShape shape = accepts(m_cellAt(globalPos)) ? Qt::DragMoveCursor
                                                                : Qt::ForbiddenCursor;
    if (!m_cursorOverridden) {
        QGuiApplication::setOverrideCursor(shape);
        m_cursorOverridden = true;
    } else {
        QGuiApplication::changeOverrideCursor(shape);
    }
}

void Hand::release(const QPoint &globalPos)
{
    // Released before the threshold: no drag took place.
    if (m_phase != Phase::Dragging) {
        cancel(Reason::TooShort);
        return;
    }
    const int cell = m_cellAt(globalPos);
    if (accepts(cell))
        place(cell, m_slot);
    else
        cancel(Reason::NotOnACell);
}

} // namespace kveldor

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's events as moves. Qt's QDrag would show a picture under the pointer, ignore right-button
// drops, always let Escape cancel and know nothing of fingers or of the keyboard; the game needs
// none of that, so the gesture is followed from the events the window's one application filter
// hands over. Each pointer's events say which pointer made them: the mouse events a platform or
// Qt makes up from a finger or a pen are not the mouse's, so they never start, move or end a
// drag.
#include "eventmoves.h"

#include "catalogue.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWidget>

#include <utility>

namespace kveldor {

namespace {

Button buttonOf(Qt::MouseButton button)
{
    return button == Qt::LeftButton    ? Button::Primary
           : button == Qt::RightButton ? Button::Secondary
                                       : Button::Other;
}

QPoint globalPos(const QSinglePointEvent *event)
{
    return event->globalPosition().toPoint();
}

} // namespace

EventMoves::EventMoves(QWidget *window, NumberOf slotOf, NumberOf cellOf, CellAt cellAt,
                       Tracking tracking)
    : m_window(window), m_slotOf(std::move(slotOf)), m_cellOf(std::move(cellOf)),
      m_cellAt(std::move(cellAt)), m_tracking(std::move(tracking))
{
}

bool EventMoves::isFromMouse(const QMouseEvent *event)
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

bool EventMoves::inWindow(const QObject *watched) const
{
    return watched->isWidgetType() && static_cast<const QWidget *>(watched)->window() == m_window;
}

Place EventMoves::placeOf(const QObject *object) const
{
    if (const int slot = m_slotOf(object))
        return {Group::Palette, slot - kFirstSlot};
    if (const int cell = m_cellOf(object))
        return {Group::Board, cell - kFirstCell};
    return {};
}

std::optional<Move> EventMoves::moveFor(QObject *watched, QEvent *event) const
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // Qt delivers a press within the double-click time and distance as a double click: it
        // is a press all the same. One a platform made up from a finger or a pen is on no item
        // for the mouse (the finger's or the pen's own gesture runs), but still hides the frame.
        if (!inWindow(watched))
            return std::nullopt;
        auto *mouse = static_cast<QMouseEvent *>(event);
        return Move::press(Input::Mouse, isFromMouse(mouse) ? m_slotOf(watched) : 0,
                           globalPos(mouse), buttonOf(mouse->button()),
                           mouse->modifiers() & Qt::AltModifier);
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_tracking() || !isFromMouse(mouse))
            return std::nullopt;
        const QPoint at = globalPos(mouse);
        if (event->type() == QEvent::MouseMove)
            return Move::travel(Input::Mouse, at, m_cellAt(at));
        return Move::lift(Input::Mouse, at, m_cellAt(at), buttonOf(mouse->button()));
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return touchMove(watched, event);
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease: {
        auto *pen = static_cast<QTabletEvent *>(event);
        const QPoint at = globalPos(pen);
        if (event->type() == QEvent::TabletPress)
            return Move::press(Input::Pen, m_slotOf(watched), at, buttonOf(pen->button()));
        if (!m_tracking())
            return std::nullopt;
        if (event->type() == QEvent::TabletMove)
            return Move::travel(Input::Pen, at, m_cellAt(at));
        return Move::lift(Input::Pen, at, m_cellAt(at), buttonOf(pen->button()));
    }
    case QEvent::KeyPress:
        return keyMove(watched, event);
    case QEvent::FocusIn: {
        if (!inWindow(watched))
            return std::nullopt;
        return Move::focus(placeOf(watched));
    }
    case QEvent::FocusOut: {
        // The window lost the keyboard: no picture shows the focus until it comes back.
        const auto *focus = static_cast<QFocusEvent *>(event);
        if (focus->reason() != Qt::ActiveWindowFocusReason ||
            placeOf(watched).group == Group::None)
            return std::nullopt;
        return Move::focus({});
    }
    case QEvent::ApplicationDeactivate:
        return Move::cancel(Reason::FocusLost);
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // The program has lost the mouse and the keyboard: another window took them, or ours
        // went away.
        if (watched == m_window)
            return Move::cancel(Reason::FocusLost);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<Move> EventMoves::touchMove(QObject *watched, QEvent *event) const
{
    auto *touch = static_cast<QTouchEvent *>(event);
    if (event->type() == QEvent::TouchCancel)
        return Move::pointerLost(Input::Touch);
    // Fingers on a touch screen; a touchpad moves the pointer and is the mouse's business.
    if (touch->device()->type() != QInputDevice::DeviceType::TouchScreen ||
        touch->points().isEmpty())
        return std::nullopt;
    const QEventPoint &finger = touch->points().constFirst();
    const QPoint at = finger.globalPosition().toPoint();
    const int points = int(touch->points().size());
    if (event->type() == QEvent::TouchBegin)
        return Move::press(Input::Touch, m_slotOf(watched), at, Button::Primary, false,
                           finger.id(), points);
    if (!m_tracking())
        return std::nullopt;
    if (event->type() == QEvent::TouchEnd || finger.state() == QEventPoint::State::Released)
        return Move::lift(Input::Touch, at, m_cellAt(at), Button::Primary, finger.id(), points);
    return Move::travel(Input::Touch, at, m_cellAt(at), finger.id(), points);
}

int EventMoves::pageStep(const QObject *watched, const QEvent *event) const
{
    if (event->type() != QEvent::KeyPress || !inWindow(watched))
        return 0;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::AltModifier) {
        if (key->key() == Qt::Key_PageDown)
            return 1;
        if (key->key() == Qt::Key_PageUp)
            return -1;
        return 0;
    }
    // With Ctrl whatever else is held (Alt too, in the middle of an Alt-drag), as Qt's page
    // control takes it; Shift+Tab comes as Backtab, with or without Shift among the modifiers.
    if (!(modifiers & Qt::ControlModifier) ||
        (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
        return 0;
    return key->key() == Qt::Key_Backtab || modifiers & Qt::ShiftModifier ? -1 : 1;
}

std::optional<Move> EventMoves::keyMove(QObject *watched, QEvent *event) const
{
    const auto *key = static_cast<QKeyEvent *>(event);
    // Wherever the focus is.
    if (key->key() == Qt::Key_Escape)
        return Move::escape(key->modifiers() & Qt::AltModifier);
    if (!inWindow(watched))
        return std::nullopt;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // Tab and Shift+Tab show the frame on whatever they bring the focus to; Ctrl+Tab turns the
    // page (pageStep).
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        !(modifiers & Qt::ControlModifier))
        return Move::tab();
    const Place place = placeOf(watched);
    if (place.group == Group::None)
        return std::nullopt;
    // A key held down comes again as the platform's repeats, each marked so by Qt whatever the
    // platform (X11, Wayland, Windows, the browser's keydown): the move says so, and the hand
    // decides which keys act on a repeat.
    const bool repeat = key->isAutoRepeat();
    auto on = [&place, repeat](Key which, int digit = 0) {
        return Move::keyOn(place, which, digit, repeat);
    };
    // On a picture: the plain keys, and Home and End with Ctrl. With Shift or Alt, and any other
    // key with Ctrl, they belong to the window.
    if (modifiers == Qt::ControlModifier) {
        if (key->key() == Qt::Key_Home)
            return on(Key::GridStart);
        if (key->key() == Qt::Key_End)
            return on(Key::GridEnd);
        return std::nullopt;
    }
    if (modifiers != Qt::NoModifier)
        return std::nullopt;
    switch (key->key()) {
    case Qt::Key_Left:
        return on(Key::Left);
    case Qt::Key_Right:
        return on(Key::Right);
    case Qt::Key_Up:
        return on(Key::Up);
    case Qt::Key_Down:
        return on(Key::Down);
    case Qt::Key_Home:
        return on(Key::RowStart);
    case Qt::Key_End:
        return on(Key::RowEnd);
    case Qt::Key_PageUp:
        return on(Key::ColumnStart);
    case Qt::Key_PageDown:
        return on(Key::ColumnEnd);
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return on(Key::Select);
    default:
        if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_5)
            return on(Key::Digit, key->key() - Qt::Key_0);
        return std::nullopt;
    }
}

} // namespace kveldor

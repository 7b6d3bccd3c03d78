// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drag gesture as one ordered press / drag / drop-or-cancel sequence. Qt's QDrag would show
// a picture under the pointer, ignore right-button drops and always let Escape cancel; the game
// needs none of that, so the gesture is followed here through an application event filter that
// lives only as long as the gesture.
#include "dragcontroller.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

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

void DragController::arm(QWidget *source, const QPoint &globalPress)
{
    if (m_state != State::Idle || !source)
        return;
    m_state = State::Armed;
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
        moveTo(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return m_state == State::Dragging;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton)
            return false;
        release(mouse->globalPosition().toPoint());
        return true;
    }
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

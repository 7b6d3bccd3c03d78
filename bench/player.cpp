// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "player.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

// Qt Gui's entry for synthetic mouse input, the one Qt Test uses: the event goes through
// QGuiApplication's mouse handling and the window's dispatch, synchronously.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

namespace kveldor::bench {

Player::Player(QWidget *window) : m_window(window), m_handle(window->windowHandle()) {}

QPoint Player::at(QWidget *widget, QPoint pos) const
{
    return widget->mapTo(m_window, pos);
}

void Player::send(int type, int button, bool alt)
{
    // Far apart in time, so that Qt never makes a double click of two presses.
    m_timestamp += 500;
    const auto mouseButton = Qt::MouseButton(button);
    qt_handleMouseEvent(m_handle, m_pos, m_handle->mapToGlobal(m_pos),
                        m_held ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(),
                        mouseButton, QEvent::Type(type),
                        alt ? Qt::AltModifier : Qt::NoModifier, m_timestamp);
}

void Player::dragOnto(QWidget *item, QWidget *cell)
{
    m_pos = at(item, item->rect().center());
    send(QEvent::MouseMove, Qt::NoButton, true);
    m_held = true;
    send(QEvent::MouseButtonPress, Qt::LeftButton, true);
    const QPoint from = m_pos;
    const QPoint to = at(cell, cell->rect().center());
    for (int step = 1; step <= 4; ++step) {
        m_pos = from + (to - from) * step / 4;
        send(QEvent::MouseMove, Qt::NoButton, true);
    }
    QCoreApplication::processEvents();
}

void Player::release()
{
    m_held = false;
    send(QEvent::MouseButtonRelease, Qt::LeftButton, true);
}

void Player::click(QWidget *widget)
{
    clickAt(widget, widget->rect().center());
}

void Player::clickAt(QWidget *widget, QPoint pos)
{
    m_pos = at(widget, pos);
    send(QEvent::MouseMove, Qt::NoButton, false);
    m_held = true;
    send(QEvent::MouseButtonPress, Qt::LeftButton, false);
    m_held = false;
    send(QEvent::MouseButtonRelease, Qt::LeftButton, false);
    QCoreApplication::processEvents();
}

} // namespace kveldor::bench

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A synthetic user for window tests: mouse and keyboard events handed to the window system
// layer of Qt, as a platform plugin would, so that Qt itself finds the widget under the pointer,
// keeps the implicit grab while a button is held and sends keys to the focus widget.
#pragma once

#include <QCoreApplication>
#include <QWindow>
#include <QtTest>

namespace kveldor::testing {

class SyntheticHand
{
public:
    explicit SyntheticHand(QWindow *window) : m_window(window) {}

    // Positions are in the window's coordinates and may lie outside it.
    void moveTo(QPoint pos)
    {
        m_pos = pos;
        send(QEvent::MouseMove, Qt::NoButton);
    }
    // `button` must not be held yet. Presses lie far apart in time, so that Qt never makes a
    // double click of two, unless `quick`: then the press comes 60 ms after the last event, well
    // within the double-click time.
    void press(Qt::MouseButton button, bool quick = false)
    {
        s_timestamp += quick ? 44 : 1000;
        m_buttons |= button;
        send(QEvent::MouseButtonPress, button);
    }
    // `button` must be held.
    void release(Qt::MouseButton button)
    {
        m_buttons &= ~Qt::MouseButtons(button);
        send(QEvent::MouseButtonRelease, button);
    }
    void click(Qt::MouseButton button)
    {
        press(button);
        release(button);
    }

    void pressAlt()
    {
        m_alt = true;
        key(QEvent::KeyPress, Qt::Key_Alt, {}, Qt::AltModifier);
    }
    void releaseAlt()
    {
        m_alt = false;
        key(QEvent::KeyRelease, Qt::Key_Alt, {}, Qt::NoModifier);
    }
    // Presses and releases `code` with the modifiers held (Alt when it is down) plus `extra`.
    void tap(Qt::Key code, const QString &text = {}, Qt::KeyboardModifiers extra = {})
    {
        key(QEvent::KeyPress, code, text, modifiers() | extra);
        key(QEvent::KeyRelease, code, text, modifiers() | extra);
    }
    // Types `text` one character at a time.
    void type(const QString &text)
    {
        for (const QChar c : text)
            tap(Qt::Key(c.toUpper().unicode()), QString(c));
    }

    // Lets go of every button and of Alt, so that the next test starts with a free hand.
    void releaseAll()
    {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (m_buttons & b)
                release(b);
        }
        if (m_alt)
            releaseAlt();
    }

    QPoint pos() const { return m_pos; }
    QPoint globalPos() const { return m_window->mapToGlobal(m_pos); }
    Qt::MouseButtons buttons() const { return m_buttons; }
    bool holds(Qt::MouseButton button) const { return m_buttons & button; }
    bool alt() const { return m_alt; }
    Qt::KeyboardModifiers modifiers() const { return m_alt ? Qt::AltModifier : Qt::NoModifier; }

private:
    void send(QEvent::Type type, Qt::MouseButton button)
    {
        s_timestamp += 16;
        qt_handleMouseEvent(m_window, m_pos, m_window->mapToGlobal(m_pos), m_buttons, button, type,
                            modifiers(), s_timestamp);
        QCoreApplication::processEvents();
    }
    void key(QEvent::Type type, Qt::Key code, const QString &text, Qt::KeyboardModifiers mods)
    {
        QTest::simulateEvent(m_window, type == QEvent::KeyPress, code, mods, text, false);
    }

    QWindow *m_window;
    QPoint m_pos;
    Qt::MouseButtons m_buttons;
    bool m_alt = false;
    // Shared by all hands: Qt compares the times of successive events across windows.
    static inline int s_timestamp = 0;
};

} // namespace kveldor::testing

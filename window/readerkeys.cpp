// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Why the keypad is dropped: Qt's AT-SPI bridge holds every key typed in the program until the
// screen reader says whether it keeps the key, and after 100 ms without an answer hands it back
// to the program all the same. On a busy machine the reader's own keys come back that way: a
// detailed where-am-I (keypad Enter twice) would pick an item up or place the one in hand. The
// reader takes the whole keypad for itself, so the game never acts on a keypad key while a
// reader listens; Space, Return and the arrow keys of the main block still play. A keypad key
// held down is dropped at each of its repeats as at its press. The keys the bridge hands back
// keep their repeat flag, so a held Space or Return still acts once.
#include "readerkeys.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kveldor {

bool isReadersKey(const QObject *receiver, const QEvent *event)
{
    // A key reaches the window's QWindow first, where the bridge offers it to the reader, and
    // then the focused control: it is dropped there, after the reader has had its chance.
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
        !receiver->isWidgetType())
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // The bridge is on exactly while a screen reader (or another assistive tool) listens. A web
    // page cannot tell, and Firefox hands it keys Orca 48 has taken (keypad Enter, where-am-I,
    // placed the picture in hand): there the keypad is the reader's but for its digits, which
    // Orca's desktop layout leaves alone.
#ifdef Q_OS_WASM
    const bool readerListens = key->key() < Qt::Key_0 || key->key() > Qt::Key_9;
#else
    const bool readerListens = QAccessible::isActive();
#endif
    if (!(key->modifiers() & Qt::KeypadModifier) || !readerListens)
        return false;
    // A text field's keypad digit is typing, which the game never reads.
    const QWidget *focus = QApplication::focusWidget();
    return !(focus && focus->testAttribute(Qt::WA_InputMethodEnabled));
}

} // namespace kveldor

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys a screen reader keeps for itself: while a reader listens, they never act in the game.
#pragma once

class QEvent;
class QObject;

namespace kveldor {

// Whether `event`, on its way to `receiver`, is a key that belongs to a listening screen reader and
// must be dropped before any control of the window acts on it: a key of the numeric keypad
// (Orca's where-am-I, flat review, say-all and the rest), unless the focus is in a text field,
// where a keypad key only types. Always false without a reader.
bool isReadersKey(const QObject *receiver, const QEvent *event);

} // namespace kveldor

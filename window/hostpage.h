// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the web page hosting the program learns from it: that the game is over (a desktop program
// ends instead; a page cannot be closed by the program in it), and what a screen reader is to
// say (the desktop's reader hears the accessibility interface; a page's reader sees no canvas).
#pragma once

class QPoint;
class QString;
class QWidget;

namespace kveldor::hostpage {

// Tells the page the program runs in that the game's window has closed: in the web build the
// page's window receives a DOM event named "kveldor-game-over"; elsewhere nothing happens (the
// program ends as its last window closes).
void gameOver();

// Hands `text`, a message the announcer has for screen readers, to the page: in the web build
// the page's window receives a CustomEvent named "kveldor-announcement" with the text as its
// detail; elsewhere nothing happens.
void announce(const QString &text);

// Keeps the shown top-level `window` where the page wants it, now and whenever Qt's screen
// changes (the page resized or turned): in the web build the page's kveldorWindowPlace()
// names the frame's place (and draws the window at the scale that fits there), by default
// `designedPosition`. Elsewhere nothing happens: a desktop window stays where it was put.
void keepInView(QWidget *window, const QPoint &designedPosition);

} // namespace kveldor::hostpage

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the web page hosting the program learns from it: that the game is over (a desktop program
// ends instead; a page cannot be closed by the program in it), and what a screen reader is to
// say (the desktop's reader hears the accessibility interface; a page's reader sees no canvas).
#pragma once

class QString;

namespace kveldor::hostpage {

// Tells the page the program runs in that the game's window has closed: in the web build the
// page's window receives a DOM event named "kveldor-game-over"; elsewhere nothing happens (the
// program ends as its last window closes).
void gameOver();

// Hands `text`, a message the announcer has for screen readers, to the page: in the web build
// the page's window receives a CustomEvent named "kveldor-announcement" with the text as its
// detail; elsewhere nothing happens.
void announce(const QString &text);

} // namespace kveldor::hostpage

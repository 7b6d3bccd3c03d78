// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What closing the game means where the program runs: a desktop program ends; a web page, which
// a program cannot close, is told that the game is over.
#pragma once

namespace kveldor::hostpage {

// Tells the page the program runs in that the game's window has closed: in the web build the
// page's window receives a DOM event named "kveldor-game-over"; elsewhere nothing happens (the
// program ends as its last window closes).
void gameOver();

} // namespace kveldor::hostpage

// SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the web page's screen reader gets of the window: the page mirrors the window's accessible
// tree (the interfaces the desktop's AT-SPI bridge reads, so both hear the same words) as
// elements of its own, which a browser's reader reads. Nothing happens on the desktop.
#pragma once

class QAccessibleEvent;

namespace kveldor::pagereader {

// An accessibility event on its way to the readers (after the window's filter): in the web
// build the page's window receives a CustomEvent named "kveldor-mirror" whose detail is JSON:
//   {"type": "tree", "root": NODE}  the window's whole tree, again after each change of what is
//                                   in it (a control shown or hidden, a page turned)
//   {"type": "node", "node": NODE}  one control's new name, description or states (no children)
//   {"type": "focus", "id": ID}     the control with the keyboard's focus, after a "node" of
//                                   it and of the control that had it before
// NODE: {"id", "role" (Qt's role's name), "name", "description", "value" (a text control's
// text), "rect" ([x, y, width, height] in the window's client area), "invisible", "focusable",
// "focused", "selected", "readOnly", "children"}. The page's reader presses a control through
// the module's function kveldorPress(ID), the control's press action (a picture: the same move
// as Space), or its focus where it has none.
void follow(QAccessibleEvent *event);

// Sends the tree at once if it changed since it was last sent: called before the page hears the
// words of a move, so that the mirror already shows what they say.
void flush();

} // namespace kveldor::pagereader

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What screen readers get from the window: names for the controls that have no text of their
// own, the palette items and board cells named by what they hold, the heading's decorative copy
// and every hidden control left out, and no event about a control out of sight.
#pragma once

#include <QString>

#include <functional>

class QAccessibleEvent;
class QWidget;

namespace kveldor::accessibility {

// Puts the window's own accessible interfaces in place, and the filter that keeps events about
// controls out of sight off the bus; call before the window's controls are made, once the
// application object exists (later calls do nothing).
void install();

// Whether `event` goes on to the platform's bridge: not when it tells what a control out of
// sight now shows (its name, its text, its value), nor a focus held back (focusAfterWords).
bool reachesReaders(const QAccessibleEvent &event);

// Call once a page's components are built. Conditions page: names its text boxes; the aqua
// copy of the heading is left out of the tree. Solution page: names the palette and the board;
// the items and cells get their names, and the picture a grid is entered at describes its keys.
// Both: «Закрыть» says it ends the game; a text box is heard whole as it takes the focus.
// `facts` names the palette items and board cells by their numbers and presses them (a reader's
// press action).
struct PictureFacts
{
    std::function<QString(int number)> nameOf;
    std::function<void(int number)> press;
};
void describeConditionsPage(QWidget *page);
void describeSolutionPage(QWidget *page, PictureFacts facts);

// Gives `control` the focus, and tells a reader of it only at tellHeldFocus(), once the words of
// the move that moved it are out: the move's result first. (Orca 43 says them in that order; Orca 48
// presents a focus change ahead of the messages that come with it, whatever their order.)
void focusAfterWords(QWidget *control);
// The name the game gives `control` changed (a cell's content): readers that keep names learn
// the new one; renamedAfterWords tells them at tellHeldRename(), after the words of the move.
void renamed(QWidget *control);
void renamedAfterWords(QWidget *control);
// Tell what was held back until a move's words were out: first the rename, then the focus.
void tellHeldRename();
void tellHeldFocus();

// A palette item was picked up or put down (the window marks it so): its name says which. While
// the item has the focus, readers are told of its new name only once the focus has left it.
void takenChanged(QWidget *item);

} // namespace kveldor::accessibility

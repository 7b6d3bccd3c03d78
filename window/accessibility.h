// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What screen readers get from the window: names for the controls that have no text of their
// own, the palette items and board cells named by what they hold, the heading's decorative copy
// left out, and the events that tell a reader when a cell, an item or the result changes.
#pragma once

#include <QString>

class QWidget;

namespace kveldor::accessibility {

// The name of cell `cell` (26..50) holding the item `itemText`, or nothing when it is empty:
// "Дом 3, ряд 1: Красный дом", "Дом 1, ряд 2: пусто".
QString cellName(int cell, const QString &itemText);

// The name of a palette item while it is picked up to be placed: "Красный дом, взята"
// ("картинка", the picture, is what is taken, hence the feminine form for every item).
QString pickedItemName(const QString &itemText);

// Puts the window's own accessible interfaces in place; call before the window's controls are
// made, once the application object exists (later calls do nothing).
void install();

// Call once a page's components are built. Conditions page: names its text boxes; the aqua
// copy of the heading is left out of the tree. Solution page: names the palette and the board;
// the items and cells get their names, and the verdict and score lines the role that makes a
// reader speak them as they appear.
void describeConditionsPage(QWidget *page);
void describeSolutionPage(QWidget *page);

// A palette item was picked up or put down (PictureBox::setTaken): its name says which.
void takenChanged(QWidget *item);

// The verdict line has just been shown: an alert, for the platforms whose bridge passes alerts
// on. On Linux Qt's bridge has none; Orca speaks the line because it is a notification that shows.
void announceVerdict(QWidget *verdictLine);

} // namespace kveldor::accessibility

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The tests' own oracle for "which cell is right": the fifteen clues as the conditions page words
// them, read by a small phrase table, and a solver that finds the houses they allow.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace kveldor::oracle {

// The fifteen clues, each as one line of text: the conditions page's wording, its wrapped lines
// joined.
const QStringList &clueTexts();

// A board: for each cell 26..50 (index cell - 26) the item text standing there.
using Board = std::array<QString, 25>;

// Every board the clues allow, read from `clues` (by default the fifteen above).
QList<Board> solveClues(const QStringList &clues = clueTexts());

// The one solution of the fifteen clues; fatal if they allow none or more than one.
const Board &solution();

// The cell 26..50 where the item with text `itemText` belongs by the solution; 0 for no item.
int rightCell(const QString &itemText);

} // namespace kveldor::oracle

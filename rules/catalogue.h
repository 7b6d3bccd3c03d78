// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The puzzle's catalogue: the 25 items in palette order, the board's cells and the answer key.
#pragma once

#include <QString>

namespace kveldor {

constexpr int kItemCount = 25;  // items, and also cells
constexpr int kCategoryCount = 5; // rows of the palette and of the board
constexpr int kHouseCount = 5;    // columns of the board
constexpr int kFirstSlot = 1;     // palette slots are 1..25 (Image01..Image25)
constexpr int kLastSlot = 25;
constexpr int kFirstCell = 26;    // board cells are 26..50 (Image26..Image50)
constexpr int kLastCell = 50;

constexpr bool isSlot(int slot) { return slot >= kFirstSlot && slot <= kLastSlot; }
constexpr bool isCell(int cell) { return cell >= kFirstCell && cell <= kLastCell; }

// Category of a cell: 0 houses, 1 residents, 2 pets, 3 drinks, 4 cigarettes. isCell(cell).
constexpr int cellRow(int cell) { return (cell - kFirstCell) / kHouseCount; }
// House of a cell: 0 is the first house, at the left. isCell(cell).
constexpr int cellColumn(int cell) { return (cell - kFirstCell) % kHouseCount; }

// Palette position of a slot; the palette has the same five category rows as the board.
constexpr int slotRow(int slot) { return (slot - kFirstSlot) / kHouseCount; }
constexpr int slotColumn(int slot) { return (slot - kFirstSlot) % kHouseCount; }

// The item text shown by palette slot `slot` (its identity and tooltip); empty if !isSlot(slot).
const QString &itemText(int slot);

// The item text that belongs in cell `cell`; empty if !isCell(cell).
const QString &answerFor(int cell);

// The palette slot whose item text equals `text` exactly, or 0 when no item has that text.
int slotOfText(const QString &text);

} // namespace kveldor

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader says of the board and of each move: the Russian texts, built from the
// facts of the move (an item's text, a cell's number, what it covered, the status lines).
#pragma once

#include <QString>
#include <QStringList>

namespace kveldor {

// What board row `row` (0..4) holds, in the rows' order: "цвет дома", "жилец", "животное",
// "напиток", "сигареты".
QString categoryName(int row);

// Cell `cell` (26..50) holding `itemText`, or nothing when it is empty:
// "Дом 3, цвет дома: Красный дом", "Дом 1, жилец: пусто".
QString cellText(int cell, const QString &itemText);

// A palette item while it is picked up: "Красный дом, взята" ("картинка", the picture, is what is
// taken, hence the feminine form for every item).
QString takenItemText(const QString &itemText);

// An item picked up: "Взята картинка Красный дом".
QString pickText(const QString &itemText);

// A picked item put back on the palette unplaced: "Картинка Красный дом возвращена на место".
QString putBackText(const QString &itemText);

// `itemText` put on cell `cell`, covering `coveredText` (empty for an empty cell). In its own
// category's row the row goes without saying: "Дом 3: Красный дом", "Дом 3: Красный дом вместо
// картинки Жёлтый дом"; in another row it is said: "Дом 3, напиток: Красный дом".
QString placementText(int cell, const QString &itemText, const QString &coveredText);

// What is in hand, said as the keyboard enters the board with it: "В руке картинка Белый дом".
QString inHandText(const QString &itemText);

// Board row `row` (0..4) read in house order, `itemTexts` holding what each house has there
// (empty: nothing): "Цвет дома: дом 1 Белый дом, дом 2 пусто, …".
QString rowText(int row, const QStringList &itemTexts);

// Short cues. An arrow key at the edge of the palette ("Край палитры") or of the board ("Край
// доски"), nothing further that way; Space or Enter on a cell with nothing in hand ("Картинка не
// взята").
QString edgeText(bool board);
QString nothingInHandText();

// The keys of the palette («Картинки», `board` false) or of the board («Доска»), told as the
// keyboard enters it.
QString gridKeysText(bool board);

// What «Закрыть» does, told with its name: it ends the game at once.
QString closeText();

// A reset, with the attempts line as the page then shows it.
QString resetText(const QString &attemptsLine);

// Several lines said as one message: each ends as a sentence (a full stop is added to a line
// without one), blanks at either end are dropped, empty lines are left out.
QString asSentences(const QStringList &lines);

} // namespace kveldor

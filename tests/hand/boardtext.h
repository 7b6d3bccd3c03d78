// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Boards written as text, for the hand's tests: a state built from a board string, and the board
// a state shows printed the same way, so that a whole board is compared as one string.
//
// The notation: the cells in reading order, cell 26 first, one two-letter code per item (below,
// in palette order) and ".." or "." for a blank cell, blanks between them. With '|' between the
// rows each part is one row, its missing cells at the end blank; without, the cells run on over
// the rows. Cells the string does not reach are blank.
// Row 0 is the house colours, then the residents, the pets, the drinks and the cigarettes;
// houses 1..5 left to right. The printed form is always the full one:
//   "Ye Bl .. .. .. | .. .. .. .. .. | .. .. .. .. .. | .. .. Mi .. .. | .. .. .. .. .."
#pragma once

#include "attemptstate.h"
#include "catalogue.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kveldor::testing {

// Item codes by palette slot - 1.
inline const std::array<const char *, kItemCount> kItemCodes = {
    "Wh", "Bl", "Ye", "Gr", "Re", // Белый, Голубой, Жёлтый, Зелёный, Красный дом
    "En", "Da", "Ge", "No", "Sw", // Англичанин, Датчанин, Немец, Норвежец, Швед
    "Ho", "Ca", "Ro", "Fi", "Do", // Конь, Кошка, Петух, Рыба, Собака
    "Wa", "Co", "Mi", "Be", "Te", // Вода, Кофе, Молоко, Пиво, Чай
    "Du", "Rt", "Pm", "Ma", "Wi", // Dunhill, Rothmans, Pall Mall, Marlboro, Winfield
};

// The board string's cells: the slot each cell 26..50 shows (by cell - 26), 0 blank.
inline std::array<int, kItemCount> parseBoard(const QString &text)
{
    std::array<int, kItemCount> shown{};
    const QStringList rows = text.split(u'|');
    if (rows.size() > kCategoryCount)
        qFatal("board \"%s\": more than 5 rows", qPrintable(text));
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList tokens = rows[row].split(u' ', Qt::SkipEmptyParts);
        // Without '|' the cells flow on over the rows.
        const int first = rows.size() > 1 ? row * kHouseCount : 0;
        const int end = rows.size() > 1 ? first + kHouseCount : kItemCount;
        if (first + tokens.size() > end)
            qFatal("board \"%s\": too many cells in a row", qPrintable(text));
        for (int i = 0; i < tokens.size(); ++i) {
            const QString &token = tokens[i];
            if (token == u"." || token == u"..")
                continue;
            for (int k = 0; k < kItemCount; ++k) {
                if (token == QLatin1String(kItemCodes[k]))
                    shown[first + i] = kFirstSlot + k;
            }
            if (!shown[first + i])
                qFatal("board \"%s\": no item is \"%s\"", qPrintable(text), qPrintable(token));
        }
    }
    return shown;
}

inline QString printBoard(const std::array<int, kItemCount> &shown)
{
    QString text;
    for (int index = 0; index < kItemCount; ++index) {
        if (index)
            text += index % kHouseCount ? QStringLiteral(" ") : QStringLiteral(" | ");
        text += shown[index] ? QLatin1String(kItemCodes[shown[index] - kFirstSlot])
                             : QLatin1String("..");
    }
    return text;
}

// The board as the state shows it, from ItemOn.
inline QString boardOf(const AttemptState &state)
{
    std::array<int, kItemCount> shown{};
    for (int index = 0; index < kItemCount; ++index)
        shown[index] = state.ItemOn(kFirstCell + index);
    return printBoard(shown);
}

// A board string in the printed form.
inline QString board(const QString &text)
{
    return printBoard(parseBoard(text));
}

// Places the board string's items on a started state, in reading order.
inline void layBoard(AttemptState &state, const QString &text)
{
    const std::array<int, kItemCount> shown = parseBoard(text);
    for (int index = 0; index < kItemCount; ++index) {
        if (shown[index] &&
            !state.RecordPlacement(kFirstCell + index, itemText(shown[index])).recorded)
            qFatal("board \"%s\": cell %d refused its item", qPrintable(text), kFirstCell + index);
    }
}

} // namespace kveldor::testing

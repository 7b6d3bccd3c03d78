// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the oracle's solution for tests written in other languages: one board row per line,
// the items of houses 1 to 5 separated by tabs, in UTF-8.
#include "oracle.h"

#include <cstdio>

int main()
{
    const kveldor::oracle::Board &board = kveldor::oracle::solution();
    for (int row = 0; row < 5; ++row) {
        QStringList items;
        for (int house = 0; house < 5; ++house)
            items << board[row * 5 + house];
        std::printf("%s\n", items.join(u'\t').toUtf8().constData());
    }
    return 0;
}

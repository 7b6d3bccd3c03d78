// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The item texts and the answer key as constant tables shared by the whole program.
#include "catalogue.h"

#include <array>

namespace kveldor {
namespace {

const QString &emptyText()
{
    static const QString empty;
    return empty;
}

// Palette order: row by row, left to right. The house colours are written with "ё" here;
// the clue texts spell them with "е", but only these texts take part in comparisons.
const std::array<QString, kItemCount> &items()
{
    static const std::array<QString, kItemCount> table = {
        QStringLiteral(u"Белый дом"),          QStringLiteral(u"Голубой дом"),
        QStringLiteral(u"Жёлтый дом"),         QStringLiteral(u"Зелёный дом"),
        QStringLiteral(u"Красный дом"),        QStringLiteral(u"Англичанин Дарнвуд"),
        QStringLiteral(u"Датчанин Вельбю"),    QStringLiteral(u"Немец Гренцель"),
        QStringLiteral(u"Норвежец Тьёрдаль"),  QStringLiteral(u"Швед Линдквар"),
        QStringLiteral(u"Конь"),               QStringLiteral(u"Кошка"),
        QStringLiteral(u"Петух"),              QStringLiteral(u"Рыба"),
        QStringLiteral(u"Собака"),             QStringLiteral(u"Вода"),
        QStringLiteral(u"Кофе"),               QStringLiteral(u"Молоко"),
        QStringLiteral(u"Пиво"),               QStringLiteral(u"Чай"),
        QStringLiteral(u"Dunhill"),            QStringLiteral(u"Rothmans"),
        QStringLiteral(u"Pall Mall"),          QStringLiteral(u"Marlboro"),
        QStringLiteral(u"Winfield"),
    };
    return table;
}

// The solution, cell 26 first: one row of the board per category, houses left to right.
// Each entry is a palette slot, so a key text is always exactly one item text.
constexpr std::array<int, kItemCount> kAnswerSlots = {
    3,  2,  5,  4,  1,  // houses: yellow, blue, red, green, white
    9,  7,  6,  8,  10, // residents: Norwegian, Dane, Englishman, German, Swede
    12, 11, 13, 14, 15, // pets: cat, horse, rooster, fish, dog
    16, 20, 18, 17, 19, // drinks: water, tea, milk, coffee, beer
    21, 24, 23, 22, 25, // cigarettes: Dunhill, Marlboro, Pall Mall, Rothmans, Winfield
};

} // namespace

const QString &itemText(int slot)
{
    return isSlot(slot) ? items()[slot - kFirstSlot] : emptyText();
}

const QString &answerFor(int cell)
{
    return isCell(cell) ? itemText(kAnswerSlots[cell - kFirstCell]) : emptyText();
}

int slotOfText(const QString &text)
{
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        if (itemText(slot) == text)
            return slot;
    }
    return 0;
}

} // namespace kveldor

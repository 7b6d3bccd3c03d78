// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the clues and solving them by search over the houses, one category at a time.
#include "oracle.h"

#include <QList>

#include <algorithm>
#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace kveldor::oracle {

namespace {

// The five categories, in the board's row order, each with its five item texts as the palette
// names them. A clue names an item by a word stem (or a word that means it: a horse is the
// palette's «Конь», a bird its «Петух»).
struct Term
{
    const char16_t *stem; // matched case-sensitively inside the clue's text
    int row;              // 0 houses, 1 residents, 2 pets, 3 drinks, 4 cigarettes; -1 a place
    QString item;         // the item text, or for a place the house number 1..5 as text
};

const QList<Term> &terms()
{
    static const QList<Term> table = {
        {u"красн", 0, u"Красный дом"_s},   {u"елен", 0, u"Зелёный дом"_s},
        {u"бел", 0, u"Белый дом"_s},       {u"желт", 0, u"Жёлтый дом"_s},
        {u"голуб", 0, u"Голубой дом"_s},   {u"Англичанин", 1, u"Англичанин Дарнвуд"_s},
        {u"Швед", 1, u"Швед Линдквар"_s},  {u"Датчанин", 1, u"Датчанин Вельбю"_s},
        {u"Норвежец", 1, u"Норвежец Тьёрдаль"_s}, {u"Немец", 1, u"Немец Гренцель"_s},
        {u"собак", 2, u"Собака"_s},        {u"птиц", 2, u"Петух"_s},
        {u"кошк", 2, u"Кошка"_s},          {u"лошад", 2, u"Конь"_s},
        {u"чай", 3, u"Чай"_s},             {u"кофе", 3, u"Кофе"_s},
        {u"молок", 3, u"Молоко"_s},        {u"пиво", 3, u"Пиво"_s},
        {u"воду", 3, u"Вода"_s},           {u"Pall Mall", 4, u"Pall Mall"_s},
        {u"Dunhill", 4, u"Dunhill"_s},     {u"Marlboro", 4, u"Marlboro"_s},
        {u"Winfield", 4, u"Winfield"_s},   {u"Rothmans", 4, u"Rothmans"_s},
        {u"среднего дома", -1, u"3"_s},    {u"первом доме", -1, u"1"_s},
    };
    return table;
}

enum class Relation { SameHouse, DirectlyLeftOf, NextTo };

struct Clue
{
    Term a;
    Term b;
    Relation relation;
};

// A clue names two things, in the order they stand in its text, and how their houses relate.
std::optional<Clue> readClue(const QString &text)
{
    QList<std::pair<qsizetype, Term>> found;
    for (const Term &term : terms()) {
        const qsizetype at = text.indexOf(QString::fromUtf16(term.stem));
        if (at >= 0)
            found.append({at, term});
    }
    if (found.size() != 2)
        return std::nullopt;
    std::sort(found.begin(), found.end(),
              [](const auto &x, const auto &y) { return x.first < y.first; });
    Relation relation = Relation::SameHouse;
    if (text.contains(u"слева от"))
        relation = Relation::DirectlyLeftOf;
    else if (text.contains(u"около") || text.contains(u"по соседству"))
        relation = Relation::NextTo;
    return Clue{found[0].second, found[1].second, relation};
}

// houses[row][h] is the item text of row `row` in house h (0..4), empty while not yet chosen.
using Houses = std::array<std::array<QString, 5>, 5>;

// The house (0..4) of `term` in `houses`, or -1 while its row is not chosen yet.
int houseOf(const Houses &houses, const Term &term)
{
    if (term.row < 0)
        return term.item.toInt() - 1;
    for (int h = 0; h < 5; ++h) {
        if (houses[term.row][h] == term.item)
            return h;
    }
    return -1;
}

// Whether `clue` can still hold: false only once both its houses are known and disagree.
bool holds(const Houses &houses, const Clue &clue)
{
    const int a = houseOf(houses, clue.a);
    const int b = houseOf(houses, clue.b);
    if (a < 0 || b < 0)
        return true;
    switch (clue.relation) {
    case Relation::SameHouse:
        return a == b;
    case Relation::DirectlyLeftOf:
        return a + 1 == b;
    case Relation::NextTo:
        return qAbs(a - b) == 1;
    }
    return false;
}

} // namespace

const QStringList &clueTexts()
{
    static const QStringList clues = {
        u"1. Англичанин живет в красном доме."_s,
        u"2. Швед держит собаку."_s,
        u"3. Датчанин пьет чай."_s,
        u"4. Зеленый дом стоит слева от белого."_s,
        u"5. Жилец зеленого дома пьет кофе."_s,
        u"6. Человек, который курит Pall Mall, держит птицу. "_s,
        u"7. Жилец из среднего дома пьет молоко."_s,
        u"8. Жилец из желтого дома курит Dunhill. "_s,
        u"  9. Норвежец живет в первом доме."_s,
        u"10. Курильщик Marlboro живет около того, кто       держит кошку."_s,
        u"11. Человек, который содержит лошадь, живет около       того, кто курит Dunhill."_s,
        u"12. Курильщик сигарет Winfield пьет пиво. "_s,
        u"13. Норвежец живет около голубого дома."_s,
        u"14. Немец курит Rothmans."_s,
        u"15. Курильщик Marlboro живет по соседству с       человеком, который пьет воду. "_s,
    };
    return clues;
}

QList<Board> solveClues(const QStringList &clueLines)
{
    QList<Clue> clues;
    for (const QString &line : clueLines) {
        const std::optional<Clue> clue = readClue(line);
        if (!clue)
            qFatal("oracle: cannot read the clue \"%s\"", qPrintable(line));
        clues.append(*clue);
    }
    // Each row's five items as the palette names them. The fish is in no clue: where it lives
    // is the puzzle's question.
    static const std::array<QStringList, 5> rows = {
        QStringList{u"Красный дом"_s, u"Зелёный дом"_s, u"Белый дом"_s, u"Жёлтый дом"_s,
                    u"Голубой дом"_s},
        QStringList{u"Англичанин Дарнвуд"_s, u"Швед Линдквар"_s, u"Датчанин Вельбю"_s,
                    u"Норвежец Тьёрдаль"_s, u"Немец Гренцель"_s},
        QStringList{u"Собака"_s, u"Петух"_s, u"Кошка"_s, u"Конь"_s, u"Рыба"_s},
        QStringList{u"Чай"_s, u"Кофе"_s, u"Молоко"_s, u"Пиво"_s, u"Вода"_s},
        QStringList{u"Pall Mall"_s, u"Dunhill"_s, u"Marlboro"_s, u"Winfield"_s, u"Rothmans"_s},
    };

    QList<Board> boards;
    Houses houses;
    // Row by row, every order of the row's items that breaks no clue decidable so far.
    std::function<void(int)> search = [&](int row) {
        if (row == 5) {
            Board board;
            for (int r = 0; r < 5; ++r) {
                for (int h = 0; h < 5; ++h)
                    board[r * 5 + h] = houses[r][h];
            }
            boards.append(board);
            return;
        }
        QStringList order = rows[row];
        std::sort(order.begin(), order.end());
        do {
            for (int h = 0; h < 5; ++h)
                houses[row][h] = order[h];
            if (std::all_of(clues.begin(), clues.end(),
                            [&](const Clue &clue) { return holds(houses, clue); }))
                search(row + 1);
        } while (std::next_permutation(order.begin(), order.end()));
        houses[row].fill(QString());
    };
    search(0);
    return boards;
}

const Board &solution()
{
    static const Board board = [] {
        const QList<Board> boards = solveClues();
        if (boards.size() != 1)
            qFatal("oracle: the clues allow %d boards, not one", int(boards.size()));
        return boards.first();
    }();
    return board;
}

int rightCell(const QString &itemText)
{
    const Board &board = solution();
    const auto found = std::find(board.begin(), board.end(), itemText);
    return found == board.end() || itemText.isEmpty() ? 0 : 26 + int(found - board.begin());
}

} // namespace kveldor::oracle

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Placing items with the keyboard alone: the palette and the board as two Tab stops with the
// arrow keys inside them, Space or Enter to pick an item up into the hand and to put it on a cell,
// a house's number (1..5) to put the focused item on that house of its row, or, on the board, to
// go to that house; 0 on the board reads its row out.
// (Escape puts it back wherever the focus is: the hand sees to that.)
#pragma once

#include "picturebox.h"

#include <QObject>

#include <array>

class QEvent;
class QWidget;

namespace kveldor {

class AttemptState;
class Hand;

class KeyboardPlacement : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSide = 5;
    // 25 pictures in reading order: row by row, left to right.
    using Grid = std::array<PictureBox *, kSide * kSide>;

    // `palette` holds `items` (slots 1..25) and `board` holds `cells` (26..50); both groups
    // are Tab stops (built so from the page's table). All of them, `hand` and `state` must outlive this object, which `window`
    // owns. Which items are still on the palette is read from `state`.
    KeyboardPlacement(QWidget *window, Hand &hand, const AttemptState &state, QWidget *palette,
                      const Grid &items, QWidget *board, const Grid &cells);

    // Moves the focus one Tab stop on (or back) when the move leaves or enters one of the two
    // groups, and returns true; returns false to leave any other move to Qt.
    bool moveAlongTabOrder(bool forward);

    // The events of the whole application, handed over by the window's one event filter: keys,
    // focus changes and the pictures' hiding, and every press of a pointer, which hides the focus
    // frame wherever it lands in the window. Returns true to take the event.
    bool handle(QObject *watched, QEvent *event);

private:
    enum class Group { None, Palette, Board };

    // Which group `widget` is, or lies in.
    Group groupOf(const QWidget *widget) const;
    QWidget *groupWidget(Group group) const;
    const Grid &grid(Group group) const;
    // The index of `picture` in its group's grid, or -1.
    int indexOf(Group group, const QObject *picture) const;
    // The picture a group hands the focus to, or nullptr when it has none (an empty palette).
    PictureBox *entryOf(Group group) const;
    // The next widget to take the focus by Tab (or Shift+Tab) from `from`, counting each group
    // as one stop and an empty palette as none.
    QWidget *nextStop(QWidget *from, bool forward) const;
    bool takesStop(QWidget *widget) const;
    // Whether the item at `index` of the palette grid is still there to be picked.
    bool onPalette(int index) const;

    bool keyPressed(Group group, int index, int key);
    void moveBy(Group group, int index, int rows, int columns);
    // Digit key 1..5 as house `house` (0..4): on the board the focus goes to that house of the
    // row; on the palette the item is placed there, on its own row.
    void houseKey(Group group, int index, int house);
    // Key 0 on the board: the row `row` in house order, said to a screen reader.
    void readRow(int row);
    void cue(const QString &text);
    void itemHidden(int index);
    void setFocusVisible(bool visible);

    QWidget *m_window;
    Hand &m_hand;
    const AttemptState &m_state;
    QWidget *m_palette;
    QWidget *m_board;
    Grid m_items;
    Grid m_cells;
    int m_boardIndex = 0; // the board's focused cell, Image26 until the focus moves
    // Whether the focused picture shows its frame: a key the player pressed turns it on, a press
    // of the mouse, a finger or a pen in the window turns it off.
    bool m_focusVisible = false;
};

} // namespace kveldor

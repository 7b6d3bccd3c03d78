// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Placing items with the keyboard alone: the palette and the board as two Tab stops with the
// arrow keys inside them, Space or Enter to pick an item up and to put it on a cell, Escape to
// put it back.
#pragma once

#include "picturebox.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

class QWidget;

namespace kveldor {

class KeyboardPlacement : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSide = 5;
    // 25 pictures in reading order: row by row, left to right.
    using Grid = std::array<PictureBox *, kSide * kSide>;
    // Whether `target` takes `source`, and `source` put on `target`: the mouse's own two steps.
    using AcceptFn = std::function<bool(QWidget *target, QWidget *source)>;
    using DropFn = std::function<void(QWidget *target, QWidget *source)>;

    // `palette` holds `items` and `board` holds `cells`; both groups become Tab stops. All of
    // them must outlive this object, which `window` owns.
    KeyboardPlacement(QWidget *window, QWidget *palette, const Grid &items, QWidget *board,
                      const Grid &cells, AcceptFn accept, DropFn drop);
    ~KeyboardPlacement() override;

    // The item picked up and not yet put down, or nullptr.
    PictureBox *picked() const { return m_picked; }
    // Puts the picked item back, if any, and tells a screen reader so.
    void clearPick();

    // Moves the focus one Tab stop on (or back) when the move leaves or enters one of the two
    // groups, and returns true; returns false to leave any other move to Qt.
    bool moveAlongTabOrder(bool forward);

    // Whether the focused picture shows its frame: the keyboard turns it on, a press of the
    // mouse, a finger or a pen in the window turns it off.
    bool focusVisible() const { return m_focusVisible; }

signals:
    // The pick changed: `item` was picked up, or nullptr when the pick was put down or back.
    void pickChanged(kveldor::PictureBox *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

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

    bool keyPressed(Group group, int index, int key);
    void moveBy(Group group, int index, int rows, int columns);
    void pick(PictureBox *item);
    // Ends the pick without a word: the item is being placed.
    void putDown();
    void dropOn(PictureBox *cell);
    void itemHidden(int index);
    void setFocusVisible(bool visible);

    QWidget *m_window;
    QWidget *m_palette;
    QWidget *m_board;
    Grid m_items;
    Grid m_cells;
    AcceptFn m_accept;
    DropFn m_drop;
    QPointer<PictureBox> m_picked;
    int m_boardIndex = 0; // the board's focused cell, Image26 until the focus moves
    bool m_focusVisible = false;
};

} // namespace kveldor

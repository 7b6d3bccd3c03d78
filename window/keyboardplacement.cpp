// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The palette and the board as keyboard-driven grids: focus stops, arrow moves, the pick and the
// drop, and the focus frame that only the keyboard shows.
#include "keyboardplacement.h"

#include "announcer.h"
#include "picturebox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace kveldor {

KeyboardPlacement::KeyboardPlacement(QWidget *window, QWidget *palette, const Grid &items,
                                     QWidget *board, const Grid &cells, AcceptFn accept,
                                     DropFn drop)
    : QObject(window), m_window(window), m_palette(palette), m_board(board), m_items(items),
      m_cells(cells), m_accept(std::move(accept)), m_drop(std::move(drop))
{
    // Tab only: a click on a group's background or caption must not move the focus into it.
    m_palette->setFocusPolicy(Qt::TabFocus);
    m_board->setFocusPolicy(Qt::TabFocus);
    // One application filter sees the keys and focus changes of all 50 pictures, and every
    // press of a pointer, which hides the focus frame wherever it lands in the window.
    qApp->installEventFilter(this);
}

KeyboardPlacement::~KeyboardPlacement()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

KeyboardPlacement::Group KeyboardPlacement::groupOf(const QWidget *widget) const
{
    if (widget == m_palette || m_palette->isAncestorOf(widget))
        return Group::Palette;
    if (widget == m_board || m_board->isAncestorOf(widget))
        return Group::Board;
    return Group::None;
}

QWidget *KeyboardPlacement::groupWidget(Group group) const
{
    return group == Group::Palette ? m_palette : group == Group::Board ? m_board : nullptr;
}

const KeyboardPlacement::Grid &KeyboardPlacement::grid(Group group) const
{
    return group == Group::Palette ? m_items : m_cells;
}

int KeyboardPlacement::indexOf(Group group, const QObject *picture) const
{
    const Grid &pictures = grid(group);
    const auto found = std::find(pictures.begin(), pictures.end(), picture);
    return found == pictures.end() ? -1 : int(found - pictures.begin());
}

PictureBox *KeyboardPlacement::entryOf(Group group) const
{
    if (group == Group::Board)
        return m_cells[m_boardIndex];
    // The palette starts at its first item still there, in reading order.
    for (PictureBox *item : m_items) {
        if (!item->isHidden())
            return item;
    }
    return nullptr;
}

bool KeyboardPlacement::takesStop(QWidget *widget) const
{
    if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled() ||
        !widget->isVisibleTo(m_window))
        return false;
    const Group group = groupOf(widget);
    if (group == Group::None)
        return true;
    // A group is one stop, and only while it has a picture to focus; what it holds is none.
    return widget == groupWidget(group) && entryOf(group);
}

QWidget *KeyboardPlacement::nextStop(QWidget *from, bool forward) const
{
    for (QWidget *w = forward ? from->nextInFocusChain() : from->previousInFocusChain();
         w && w != from; w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (takesStop(w))
            return w;
    }
    return nullptr;
}

bool KeyboardPlacement::moveAlongTabOrder(bool forward)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != m_window)
        return false;
    const Group from = groupOf(focus);
    QWidget *stop = nextStop(from == Group::None ? focus : groupWidget(from), forward);
    if (!stop)
        return false;
    const Group to = groupOf(stop);
    // Between two other controls Qt's own walk is the same and knows compound controls better.
    if (from == Group::None && to == Group::None)
        return false;
    const Qt::FocusReason reason = forward ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (to == Group::None) {
        stop->setFocus(reason);
    } else {
        // Straight to the picture: the group itself never holds the focus, so a screen reader
        // hears of the picture only.
        setFocusVisible(true);
        entryOf(to)->setFocus(reason);
    }
    return true;
}

bool KeyboardPlacement::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_window)
            setFocusVisible(false);
        return false;
    case QEvent::KeyPress:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Hide:
        break;
    default:
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    if (watched == m_palette || watched == m_board) {
        // Given the focus some other way than Tab (by an assistive tool, say): hand it on.
        if (event->type() == QEvent::FocusIn) {
            const Group group = watched == m_palette ? Group::Palette : Group::Board;
            if (PictureBox *entry = entryOf(group))
                entry->setFocus(static_cast<QFocusEvent *>(event)->reason());
        }
        return false;
    }
    const QObject *parent = watched->parent();
    const Group group = parent == m_palette ? Group::Palette
                        : parent == m_board ? Group::Board
                                            : Group::None;
    const int index = group == Group::None ? -1 : indexOf(group, watched);
    if (index < 0)
        return false; // not an item or a cell: the result lines, the hidden pictures, others
    PictureBox *picture = grid(group)[index];
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only the plain keys act here; with Ctrl, Shift or Alt they belong to the window
        // (Ctrl+Tab turns the page).
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        return keyPressed(group, index, key->key());
    }
    case QEvent::FocusIn:
        picture->setFocusFrame(m_focusVisible);
        if (group == Group::Board)
            m_boardIndex = index;
        return false;
    case QEvent::FocusOut:
        picture->setFocusFrame(false);
        return false;
    case QEvent::Hide:
        // A minimized window hides its pictures too, but takes nothing away.
        if (group == Group::Palette && !event->spontaneous())
            itemHidden(index);
        return false;
    default:
        return false;
    }
}

bool KeyboardPlacement::keyPressed(Group group, int index, int key)
{
    switch (key) {
    case Qt::Key_Left:
        moveBy(group, index, 0, -1);
        return true;
    case Qt::Key_Right:
        moveBy(group, index, 0, 1);
        return true;
    case Qt::Key_Up:
        moveBy(group, index, -1, 0);
        return true;
    case Qt::Key_Down:
        moveBy(group, index, 1, 0);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        setFocusVisible(true);
        if (group == Group::Palette)
            pick(m_items[index]);
        else
            dropOn(m_cells[index]);
        return true;
    case Qt::Key_Escape:
        if (!m_picked)
            return false; // nothing to put back: the key goes on to the window
        setFocusVisible(true);
        clearPick();
        return true;
    default:
        return false;
    }
}

void KeyboardPlacement::moveBy(Group group, int index, int rows, int columns)
{
    setFocusVisible(true);
    // Places whose item is gone are passed over: the focus goes to the next picture still there
    // further along the same row or column. At the edge, or with nothing left that way, it stays:
    // jumping to another row or column would lose the player's sense of where they are.
    const Grid &pictures = grid(group);
    for (int row = index / kSide + rows, column = index % kSide + columns;
         row >= 0 && row < kSide && column >= 0 && column < kSide;
         row += rows, column += columns) {
        PictureBox *next = pictures[row * kSide + column];
        if (!next->isHidden()) {
            next->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void KeyboardPlacement::pick(PictureBox *item)
{
    if (m_picked == item)
        return;
    Announcer::of(m_window)->picked(item->toolTip(), m_picked ? m_picked->toolTip() : QString());
    if (m_picked)
        m_picked->setTaken(false);
    m_picked = item;
    item->setTaken(true);
    emit pickChanged(item);
}

void KeyboardPlacement::clearPick()
{
    if (!m_picked)
        return;
    // Placed by another input, the item is told of by its drop.
    if (!m_picked->isHidden())
        Announcer::of(m_window)->putBack(m_picked->toolTip());
    putDown();
}

void KeyboardPlacement::putDown()
{
    if (!m_picked)
        return;
    m_picked->setTaken(false);
    m_picked = nullptr;
    emit pickChanged(nullptr);
}

void KeyboardPlacement::dropOn(PictureBox *cell)
{
    PictureBox *item = m_picked;
    if (!item)
        return; // nothing picked: nothing happens
    // Put down before the drop, which hides the item: a pick places its item once at most.
    putDown();
    if (!item->isHidden() && m_accept(cell, item))
        m_drop(cell, item);
}

void KeyboardPlacement::itemHidden(int index)
{
    PictureBox *item = m_items[index];
    // Placed by the mouse or a finger, or its page left: a pick is always an item in sight.
    if (item == m_picked)
        clearPick();
    if (!item->isHidden() || QApplication::focusWidget() != item)
        return;
    // The focused item was placed (by the mouse or a finger): the focus goes on to the next item
    // still there, or back to the one before; with none left, Qt moves it along the Tab order.
    for (int i = index + 1; i < int(m_items.size()); ++i) {
        if (!m_items[i]->isHidden()) {
            m_items[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    for (int i = index - 1; i >= 0; --i) {
        if (!m_items[i]->isHidden()) {
            m_items[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void KeyboardPlacement::setFocusVisible(bool visible)
{
    if (m_focusVisible == visible)
        return;
    m_focusVisible = visible;
    QWidget *focus = QApplication::focusWidget();
    for (const Grid *pictures : {&m_items, &m_cells}) {
        for (PictureBox *picture : *pictures)
            picture->setFocusFrame(visible && picture == focus);
    }
}

} // namespace kveldor

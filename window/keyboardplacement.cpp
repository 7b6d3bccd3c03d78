// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The palette and the board as keyboard-driven grids: focus stops, arrow moves, the pick and the
// drop, and the focus frame that only the keyboard shows.
#include "keyboardplacement.h"

#include "announcer.h"
#include "attemptstate.h"
#include "catalogue.h"
#include "hand.h"
#include "picturebox.h"
#include "spokentexts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

namespace kveldor {

KeyboardPlacement::KeyboardPlacement(QWidget *window, Hand &hand, const AttemptState &state,
                                     QWidget *palette, const Grid &items, QWidget *board,
                                     const Grid &cells)
    : QObject(window), m_window(window), m_hand(hand), m_state(state), m_palette(palette),
      m_board(board), m_items(items), m_cells(cells)
{
}

bool KeyboardPlacement::onPalette(int index) const
{
    return !m_state.IsPlaced(kFirstSlot + index);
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
    for (int i = 0; i < int(m_items.size()); ++i) {
        if (onPalette(i))
            return m_items[i];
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
    // The frame is not switched on here: Qt walks the Tab order by itself too, when the focused
    // item goes from the palette, and only a key the player pressed shows the frame.
    if (to == Group::None) {
        stop->setFocus(reason);
    } else {
        // Straight to the picture: the group itself never holds the focus, so a screen reader
        // hears of the picture only.
        entryOf(to)->setFocus(reason);
    }
    return true;
}

bool KeyboardPlacement::handle(QObject *watched, QEvent *event)
{
    const bool inWindow =
        watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_window;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        if (inWindow)
            setFocusVisible(false);
        return false;
    case QEvent::KeyPress: {
        // Tab and Shift+Tab show the frame on whatever they bring the focus to.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (inWindow && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & Qt::ControlModifier))
            setFocusVisible(true);
        break;
    }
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
            m_hand.pick(kFirstSlot + index);
        else if (m_hand.phase() == Hand::Phase::Holding)
            m_hand.place(kFirstCell + index, m_hand.item());
        else if (m_hand.phase() == Hand::Phase::Empty) // nothing picked: a cue says so
            cue(nothingInHandText());
        return true;
    case Qt::Key_0:
        if (group != Group::Board)
            return false;
        readRow(index / kSide);
        return true;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5:
        houseKey(group, index, key - Qt::Key_1);
        return true;
    default:
        return false;
    }
}

void KeyboardPlacement::houseKey(Group group, int index, int house)
{
    setFocusVisible(true);
    const int row = index / kSide;
    if (group == Group::Board) {
        m_cells[row * kSide + house]->setFocus(Qt::OtherFocusReason);
        return;
    }
    // On the palette an item goes straight to that house of its own row: one key a placement,
    // as the mouse needs one drag.
    const int slot = kFirstSlot + index;
    const int cell = kFirstCell + row * kSide + house;
    if (!m_hand.mayPlace(cell, slot))
        return;
    m_hand.place(cell, slot);
    // The focus has gone on to the next picture as the placed one went: a reader speaks the
    // placement over its name, so the placement names it too.
    const int next = indexOf(Group::Palette, QApplication::focusWidget());
    if (next >= 0)
        cue(nextItemText(itemText(kFirstSlot + next)));
}

void KeyboardPlacement::readRow(int row)
{
    QStringList held;
    for (int house = 0; house < kSide; ++house)
        held << itemText(m_state.ItemOn(kFirstCell + row * kSide + house));
    cue(rowText(row, held));
}

void KeyboardPlacement::cue(const QString &text)
{
    if (Announcer *announcer = Announcer::of(m_window))
        announcer->cue(text);
}

void KeyboardPlacement::moveBy(Group group, int index, int rows, int columns)
{
    setFocusVisible(true);
    // Places whose item is gone are passed over: the focus goes to the next picture still there
    // further along the same row or column. At the edge, or with nothing left that way, it stays
    // and a short cue says so: jumping to another row or column would lose the player's sense
    // of where they are.
    const Grid &pictures = grid(group);
    for (int row = index / kSide + rows, column = index % kSide + columns;
         row >= 0 && row < kSide && column >= 0 && column < kSide;
         row += rows, column += columns) {
        const int at = row * kSide + column;
        if (group == Group::Board || onPalette(at)) {
            pictures[at]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    cue(edgeText(group == Group::Board));
}

void KeyboardPlacement::itemHidden(int index)
{
    if (onPalette(index) || QApplication::focusWidget() != m_items[index])
        return;
    // The focused item was placed (by the mouse or a finger): the focus goes on to the next item
    // still there, or back to the one before; with none left, Qt moves it along the Tab order.
    for (int i = index + 1; i < int(m_items.size()); ++i) {
        if (onPalette(i)) {
            m_items[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    for (int i = index - 1; i >= 0; --i) {
        if (onPalette(i)) {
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

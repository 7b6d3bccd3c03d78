// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "taborder.h"

#include <QApplication>
#include <QWidget>

#include <utility>

namespace kveldor {

TabOrder::TabOrder(QWidget *window, QWidget *palette, QWidget *board, EntryOf entryOf,
                   WidgetAt widgetAt)
    : m_window(window), m_palette(palette), m_board(board), m_entryOf(std::move(entryOf)),
      m_widgetAt(std::move(widgetAt))
{
}

Group TabOrder::groupOf(const QWidget *widget) const
{
    if (widget == m_palette || m_palette->isAncestorOf(widget))
        return Group::Palette;
    if (widget == m_board || m_board->isAncestorOf(widget))
        return Group::Board;
    return Group::None;
}

QWidget *TabOrder::groupWidget(Group group) const
{
    return group == Group::Palette ? m_palette : group == Group::Board ? m_board : nullptr;
}

bool TabOrder::takesStop(QWidget *widget) const
{
    if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled() ||
        !widget->isVisibleTo(m_window))
        return false;
    const Group group = groupOf(widget);
    if (group == Group::None)
        return true;
    // A group is one stop, and only while it has a picture to focus; what it holds is none.
    return widget == groupWidget(group) && m_entryOf(group).group != Group::None;
}

QWidget *TabOrder::nextStop(QWidget *from, bool forward) const
{
    for (QWidget *w = forward ? from->nextInFocusChain() : from->previousInFocusChain();
         w && w != from; w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (takesStop(w))
            return w;
    }
    return nullptr;
}

bool TabOrder::move(bool forward)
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
    // Straight to the picture: the group itself never holds the focus, so a screen reader
    // hears of the picture only.
    if (to == Group::None)
        stop->setFocus(reason);
    else
        m_widgetAt(m_entryOf(to))->setFocus(reason);
    return true;
}

void TabOrder::handOn(QWidget *widget)
{
    if (widget != m_palette && widget != m_board)
        return;
    if (QWidget *entry = m_widgetAt(m_entryOf(groupOf(widget))))
        entry->setFocus(Qt::OtherFocusReason);
}

} // namespace kveldor

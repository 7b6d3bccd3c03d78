// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Tab order of the solution page with the palette and the board as one stop each: Tab
// brings the focus straight to the picture the hand names as the group's way in.
#pragma once

#include "moves.h"

#include <functional>

class QWidget;

namespace kveldor {

class TabOrder
{
public:
    // The picture the focus goes to in `group` (Group::None: the group has none, an empty
    // palette), and the widget of a place.
    using EntryOf = std::function<Place(Group group)>;
    using WidgetAt = std::function<QWidget *(Place place)>;

    TabOrder(QWidget *window, QWidget *palette, QWidget *board, EntryOf entryOf,
             WidgetAt widgetAt);

    // Moves the focus one Tab stop on (or back) when the move leaves or enters one of the two
    // groups, and returns true; returns false to leave any other move to Qt.
    bool move(bool forward);

    // `widget` got the focus: when it is one of the groups themselves (given the focus some
    // other way than Tab, by an assistive tool, say), the focus goes on to its way in.
    void handOn(QWidget *widget);

private:
    Group groupOf(const QWidget *widget) const;
    QWidget *groupWidget(Group group) const;
    QWidget *nextStop(QWidget *from, bool forward) const;
    bool takesStop(QWidget *widget) const;

    QWidget *m_window;
    QWidget *m_palette;
    QWidget *m_board;
    EntryOf m_entryOf;
    WidgetAt m_widgetAt;
};

} // namespace kveldor

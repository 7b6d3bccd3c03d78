// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's icon name: the name a taskbar button shows, apart from the title bar's title.
#pragma once

class QString;
class QWidget;

namespace kveldor {

// Gives top-level `window` the icon name `name`. Qt writes it to _NET_WM_ICON_NAME on X11; the
// older WM_ICON_NAME, which some taskbars read instead, is written here too. Call once the window
// has its native window and before it is mapped (from its first show event).
void setIconName(QWidget *window, const QString &name);

} // namespace kveldor

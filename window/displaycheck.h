// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether a graphical display can be opened, checked before Qt would abort for want of one.
#pragma once

#include <QProcessEnvironment>

namespace kveldor {

// True when a platform plugin is chosen through QT_QPA_PLATFORM or, on X11/Wayland systems,
// when DISPLAY or WAYLAND_DISPLAY names a display. Other systems always have their native
// display, and a web page its canvas. (A "-platform" argument is the caller's to check.)
bool graphicalDisplayAvailable(const QProcessEnvironment &environment =
                                   QProcessEnvironment::systemEnvironment());

} // namespace kveldor

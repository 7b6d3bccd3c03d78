// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The display check for X11 and Wayland systems.
#include "displaycheck.h"

namespace kveldor {

bool graphicalDisplayAvailable(const QProcessEnvironment &environment)
{
// (WebAssembly counts as Unix to Qt, but a page always has its canvas to draw in.)
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID) && !defined(Q_OS_WASM)
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!environment.value(QString::fromLatin1(name)).isEmpty())
            return true;
    }
    return false;
#else
    Q_UNUSED(environment);
    return true;
#endif
}

} // namespace kveldor

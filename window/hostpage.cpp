// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game-over notice and the announcements to the hosting web page; nothing on the desktop.
#include "hostpage.h"

#include <QString>

#ifdef Q_OS_WASM
#include <emscripten/val.h>
#include <string>
#endif

namespace kveldor::hostpage {

void gameOver()
{
#ifdef Q_OS_WASM
    // A DOM event rather than a call into a named function: the page listens if it cares, and a
    // page without a listener loses nothing.
    const emscripten::val event =
        emscripten::val::global("Event").new_(std::string("kveldor-game-over"));
    emscripten::val::global("window").call<bool>("dispatchEvent", event);
#endif
}

void announce(const QString &text)
{
#ifdef Q_OS_WASM
    emscripten::val init = emscripten::val::object();
    init.set("detail", text.toStdString());
    const emscripten::val event = emscripten::val::global("CustomEvent")
                                      .new_(std::string("kveldor-announcement"), init);
    emscripten::val::global("window").call<bool>("dispatchEvent", event);
#else
    Q_UNUSED(text);
#endif
}

} // namespace kveldor::hostpage

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game-over notice, the announcements and the window's place on the hosting web page;
// nothing on the desktop.
#include "hostpage.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#ifdef Q_OS_WASM
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWindow>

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

void keepInView(QWidget *window, const QPoint &designedPosition)
{
#ifdef Q_OS_WASM
    const auto place = [window, designedPosition] {
        // The page knows its size and how it draws Qt's windows: it names the frame's place
        // (and draws the frame at the scale that fits before Qt measures it for the move).
        QPoint wanted = designedPosition;
        const emscripten::val placeOf = emscripten::val::global("window")["kveldorWindowPlace"];
        if (placeOf.typeOf().as<std::string>() == "function") {
            const emscripten::val at = placeOf();
            wanted = QPoint(at[0].as<int>(), at[1].as<int>());
        }
        // The client area placed within the frame as the page draws it now: a move of the
        // frame would take the frame's width from before the page's last change of scale.
        const QMargins frame = window->windowHandle()->frameMargins();
        const QRect client(wanted + QPoint(frame.left(), frame.top()), window->size());
        // Qt puts a window on the page anew only when it moves: after a change of the page's
        // scale alone, a window left in its place would keep its old canvas there.
        if (window->geometry() == client)
            window->setGeometry(client.translated(1, 0));
        window->setGeometry(client);
    };
    place();
    // A turn or a resize changes the screen's size: placed once Qt has taken the new size.
    auto *pending = new QTimer(window);
    pending->setSingleShot(true);
    pending->setInterval(0);
    QObject::connect(pending, &QTimer::timeout, window, place);
    QObject::connect(window->screen(), &QScreen::geometryChanged, pending,
                     qOverload<>(&QTimer::start));
#else
    Q_UNUSED(window);
    Q_UNUSED(designedPosition);
#endif
}

} // namespace kveldor::hostpage

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Kveldor Puzzle: the program entry. One puzzle state for the run, one window, the event loop.
#include "attemptstate.h"
#include "displaycheck.h"
#include "hostpage.h"
#include "pictures.h"
#include "uKveldor.h"

#include <QApplication>

#include <clocale>
#include <cstdio>

#ifndef Q_OS_WIN
#include <langinfo.h>
#endif

int main(int argc, char *argv[])
{
    // Without a display Qt would abort with a core dump; say what is missing instead.
    bool platformChosen = false;
    for (int i = 1; i < argc; ++i)
        platformChosen = platformChosen || qstrcmp(argv[i], "-platform") == 0;
    if (!platformChosen && !kveldor::graphicalDisplayAvailable()) {
        std::fputs("kveldor-puzzle: the game needs a graphical display (X11 or Wayland); "
                   "none was found.\n",
                   stderr);
        return 1;
    }

    QApplication app(argc, argv);
#ifndef Q_OS_WIN
    // Qt takes all 8-bit text to be UTF-8, and so the window title it writes for X11 window
    // managers that read WM_NAME; under a locale of another encoding (such as C) that title came
    // out garbled. The character type alone follows UTF-8; dates and numbers keep the locale's.
    // (Windows takes every text from Qt as UTF-16, whatever the code page: nothing to adjust.)
    if (qstricmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
    QApplication::setApplicationName(QStringLiteral("kveldor-puzzle"));
    // No application display name: Qt would append it to every window title, and the window's
    // title is the game's Russian name alone. Menus and taskbars name the program from its menu
    // entry, found by the desktop file name below.
    // Wayland compositors match the window to its menu entry, and so to its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kveldor.KveldorPuzzle"));
    QApplication::setWindowIcon(kveldor::pictures::appIcon());

    kveldor::AttemptState state;
    kveldor::TfKveldor fKveldor(state);
    // The end of the game: the program ends with its window; a web page is told so, and says it.
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, kveldor::hostpage::gameOver);
    // setVisible, not show(): where the platform shows every window full screen (the web page),
    // show() would drop the window's frame, size and place; elsewhere the two are the same.
    fKveldor.setVisible(true);
#ifdef Q_OS_WASM
    // Qt's web port measures a window's frame only once the window is in the page, and until
    // then puts the client area where the frame was asked for: placed again now, before its
    // first frame is drawn, the frame stands at the designed place (or, on a screen too small
    // for it there, centred), and again whenever the page is resized or turned.
    kveldor::hostpage::keepInView(&fKveldor, kveldor::TfKveldor::kDesignedPosition);
#endif
    return app.exec();
}

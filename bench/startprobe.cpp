// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up probe: main.cpp's start (application, icon, state, the real window), shown, and an
// exit once its first frame is painted, printing the time and the peak resident memory.
#include "attemptstate.h"
#include "firstframe.h"
#include "pictures.h"
#include "uKveldor.h"

#include <QApplication>

static_assert(kveldor::bench::kClientWidth == kveldor::TfKveldor::kClientWidth &&
                  kveldor::bench::kClientHeight == kveldor::TfKveldor::kClientHeight,
              "the baseline window must have the game's client size");

int main(int argc, char *argv[])
{
    kveldor::bench::mark("main");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kveldor-puzzle"));
    QApplication::setWindowIcon(kveldor::pictures::appIcon());
    kveldor::bench::mark("app");

    kveldor::AttemptState state;
    kveldor::TfKveldor fKveldor(state);
    kveldor::bench::mark("window");
    kveldor::bench::exitAfterFirstFrame(&fKveldor);
    fKveldor.show();
    kveldor::bench::mark("shown");
    return app.exec();
}

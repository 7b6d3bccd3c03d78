// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The baseline of the start-up figures: a bare Qt Widgets window of the game's client size with one
// label, shown, and its figures at the first frame and once idle, measured as the probe is.
#include "firstframe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    kveldor::bench::mark("main");
    QApplication app(argc, argv);
    kveldor::bench::mark("app");

    QWidget window;
    window.setFixedSize(kveldor::bench::kClientWidth, kveldor::bench::kClientHeight);
    auto *label = new QLabel(QStringLiteral("Kveldor Puzzle"), &window);
    label->move(10, 10);
    kveldor::bench::mark("window");
    kveldor::bench::watchStart(&window);
    window.show();
    kveldor::bench::mark("shown");
    return app.exec();
}

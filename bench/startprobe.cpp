// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up probe: main.cpp's start (application, icon, state, the real window), shown, and
// its figures once the first frame is painted and once the start is over. Then one whole game
// through the mouse, for the run's peak resident memory: the solution page opened, 25 drops to
// the verdict, a reset.
#include "attemptstate.h"
#include "catalogue.h"
#include "firstframe.h"
#include "player.h"
#include "pictures.h"
#include "uKveldor.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>

#include <cstdio>
#include <cstdlib>

static_assert(kveldor::bench::kClientWidth == kveldor::TfKveldor::kClientWidth &&
                  kveldor::bench::kClientHeight == kveldor::TfKveldor::kClientHeight,
              "the baseline window must have the game's client size");

namespace {

QWidget *image(QWidget *window, int number)
{
    return window->findChild<QWidget *>(
        QStringLiteral("Image%1").arg(number, 2, 10, QLatin1Char('0')));
}

// Lets the window paint what the last step changed.
void settle()
{
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

void playOneGame(kveldor::TfKveldor *window)
{
    using namespace kveldor;
    bench::Player hand(window);
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    QTabBar *bar = tabs->tabBar();
    // Opening the page fills it: the time from the click until it is painted is printed too.
    const qint64 clicked = bench::wallClockMicroseconds();
    hand.clickAt(bar, bar->tabRect(1).center());
    settle();
    std::printf("open_us=%lld ", static_cast<long long>(bench::wallClockMicroseconds() - clicked));
    // Every item onto its cell but two swapped: the wrong verdict, with its picture.
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        const int answer = cell == kFirstCell ? kFirstCell + 1 : cell == kFirstCell + 1 ? kFirstCell : cell;
        hand.dragOnto(image(window, slotOfText(answerFor(answer))), image(window, cell));
        hand.release();
        settle();
    }
    // A game that did not get through would understate the peak: stop the run instead.
    if (!window->findChild<QWidget *>(QStringLiteral("lblAnswer"))->isVisible()) {
        std::fputs("the game did not reach its verdict\n", stderr);
        std::exit(3);
    }
    hand.click(window->findChild<QWidget *>(QStringLiteral("btnClean")));
    settle();
}

} // namespace

int main(int argc, char *argv[])
{
    kveldor::bench::mark("main");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kveldor-puzzle"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kveldor.KveldorPuzzle"));
    QApplication::setWindowIcon(kveldor::pictures::appIcon());
    kveldor::bench::mark("app");

    kveldor::AttemptState state;
    kveldor::TfKveldor fKveldor(state);
    kveldor::bench::mark("window");
    // KVELDOR_BENCH_START_ONLY=1 ends the run when the start is over: for profiling the start.
    if (qEnvironmentVariableIntValue("KVELDOR_BENCH_START_ONLY"))
        kveldor::bench::watchStart(&fKveldor);
    else
        kveldor::bench::watchStart(&fKveldor, [&fKveldor] { playOneGame(&fKveldor); });
    fKveldor.show();
    kveldor::bench::mark("shown");
    return app.exec();
}

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Google Benchmark figures of the game's hot paths: a drop from the button release to the cell's
// new pixels, one drop through Image26DragDrop, a whole 25-drop attempt with its verdict and a
// reset, and decoding every built-in picture.
#include "attemptstate.h"
#include "catalogue.h"
#include "player.h"
#include "jpegdecoder.h"
#include "picturebox.h"
#include "uKveldor.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace kveldor;
using Clock = std::chrono::steady_clock;

QString imageName(int number)
{
    return QStringLiteral("Image%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The real window, shown on the solution page as a player sees it, and the 25 drops of one
// attempt: every item onto the cell the answer key gives it, or, for a wrong attempt, onto the
// next cell of the same row.
struct Game
{
    AttemptState state;
    TfKveldor window{state};
    std::vector<QWidget *> cells;
    std::vector<QWidget *> items;

    explicit Game(bool right)
    {
        window.show();
        while (!window.windowHandle() || !window.windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        window.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        QCoreApplication::processEvents();
        for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
            int cell = kFirstCell;
            while (answerFor(cell) != itemText(slot))
                ++cell;
            if (!right)
                cell = kFirstCell + cellRow(cell) * kHouseCount + (cellColumn(cell) + 1) % kHouseCount;
            items.push_back(window.findChild<QWidget *>(imageName(slot)));
            cells.push_back(window.findChild<QWidget *>(imageName(cell)));
        }
    }

    // Paints what the last steps changed, outside the timed part, as the event loop would.
    static void paint() { QCoreApplication::processEvents(); }
};

// Notes that a widget got its paint event.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Whether the window on the screen shows `picture` where `cell` is.
bool showsPicture(QWidget *window, QWidget *cell, const QPixmap &picture)
{
    const QPoint at = cell->mapTo(window, QPoint(0, 0));
    const QImage shown = window->screen()
                             ->grabWindow(window->winId(), at.x(), at.y(), picture.width(),
                                          picture.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    return shown == picture.toImage().convertToFormat(QImage::Format_RGB32);
}

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// One drop the way a user makes it: Alt and the left button pressed on an item, the pointer moved
// onto its cell, then, timed, the release: Qt's mouse handling, the hand, the drop
// handler, and the painting of the cell's new picture until the paint pass has returned. The
// figure is the latency of each drop: its median and 99th percentile (p50_us, p99_us). The
// screen is checked to show the item's picture in the cell after each drop, untimed.
void BM_DropToPixels(benchmark::State &st)
{
    Game game(false);
    bench::Player hand(&game.window);
    Game::paint();
    std::vector<double> latencies;
    std::size_t k = 0;
    for (auto _ : st) {
        QWidget *cell = game.cells[k];
        const QPixmap picture = static_cast<PictureBox *>(game.items[k])->picture();
        hand.dragOnto(game.items[k], cell);
        Game::paint();
        PaintWatch watch;
        cell->installEventFilter(&watch);
        const auto start = Clock::now();
        hand.release();
        while (!watch.painted)
            QCoreApplication::processEvents();
        const double latency = seconds(start, Clock::now());
        cell->removeEventFilter(&watch);
        st.SetIterationTime(latency);
        latencies.push_back(latency);
        if (!showsPicture(&game.window, cell, picture)) {
            st.SkipWithError("the cell does not show the dropped item's picture");
            return;
        }
        if (++k == game.cells.size()) {
            hand.click(game.window.findChild<QWidget *>(QStringLiteral("btnClean")));
            Game::paint();
            k = 0;
        }
    }
    std::sort(latencies.begin(), latencies.end());
    auto percentile = [&](double p) {
        return latencies[std::min(latencies.size() - 1, std::size_t(p * latencies.size()))] * 1e6;
    };
    st.counters["p50_us"] = percentile(0.5);
    st.counters["p99_us"] = percentile(0.99);
}
BENCHMARK(BM_DropToPixels)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

// One drop: RecordPlacement and the window updates (painting excluded). Every 25th drop brings
// the verdict; the reset after it and the painting are not timed.
void BM_Drop(benchmark::State &st)
{
    Game game(true);
    std::size_t k = 0;
    for (auto _ : st) {
        const auto start = Clock::now();
        game.window.Image26DragDrop(game.cells[k], game.items[k]);
        st.SetIterationTime(seconds(start, Clock::now()));
        if (++k == game.cells.size()) {
            game.window.btnCleanClick();
            Game::paint();
            k = 0;
        }
    }
}
BENCHMARK(BM_Drop)->UseManualTime()->Iterations(2500)->Unit(benchmark::kMicrosecond);

// A full attempt, 25 drops and the verdict, then the reset (painting excluded).
void BM_AttemptAndReset(benchmark::State &st)
{
    Game game(st.range(0) != 0);
    for (auto _ : st) {
        const auto start = Clock::now();
        for (std::size_t k = 0; k < game.cells.size(); ++k)
            game.window.Image26DragDrop(game.cells[k], game.items[k]);
        game.window.btnCleanClick();
        st.SetIterationTime(seconds(start, Clock::now()));
        Game::paint();
    }
}
BENCHMARK(BM_AttemptAndReset)
    ->ArgName("right")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// Every built-in picture at one scale, read from the embedded resources and decoded, as
// pictures.cpp does once per run: a run decodes the 1x set (28 pictures), or on a screen above
// 100 % the 2x set.
void BM_DecodeAllPictures(benchmark::State &st)
{
    const QString suffix = st.range(0) > 1 ? QStringLiteral("@2x.jpg") : QStringLiteral(".jpg");
    QStringList paths;
    for (int slot = 1; slot <= 25; ++slot)
        paths << QStringLiteral(":/pictures/item%1").arg(slot, 2, 10, QLatin1Char('0')) + suffix;
    for (const char *name : {"blank", "portrait", "grimace"})
        paths << QStringLiteral(":/pictures/") + QLatin1String(name) + suffix;
    for (auto _ : st) {
        for (const QString &path : paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                st.SkipWithError("a built-in picture is missing");
                return;
            }
            jpeg::Decoded decoded = jpeg::decode(file.readAll());
            if (!decoded.ok()) {
                st.SkipWithError("a built-in picture does not decode");
                return;
            }
            benchmark::DoNotOptimize(decoded.image.constBits());
        }
    }
}
BENCHMARK(BM_DecodeAllPictures)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    // The window benchmarks need a window, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

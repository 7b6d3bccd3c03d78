// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The first-frame watch of the start-up probe and of the baseline: one method for both.
#include "firstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

namespace kveldor::bench {
namespace {

std::vector<std::pair<const char *, qint64>> &marks()
{
    static std::vector<std::pair<const char *, qint64>> all;
    return all;
}

void finish()
{
    const qint64 frame = wallClockMicroseconds();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("frame_us=%lld maxrss_kb=%ld", static_cast<long long>(frame), usage.ru_maxrss);
    for (const auto &[name, at] : marks())
        std::printf(" %s_us=%lld", name, static_cast<long long>(at));
    std::printf("\n");
    std::fflush(stdout);
    // For the memory profile: where the resident pages are, mapping by mapping.
    if (!qEnvironmentVariableIsEmpty("KVELDOR_BENCH_SMAPS")) {
        // Read, not QFile::copy: /proc files report a size of 0.
        QFile smaps(QStringLiteral("/proc/self/smaps"));
        QFile copy(qEnvironmentVariable("KVELDOR_BENCH_SMAPS"));
        if (smaps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
            copy.write(smaps.readAll());
    }
    QCoreApplication::quit();
}

class FirstPaintWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Queued: runs after this paint pass, the children's paints and the flush.
            QMetaObject::invokeMethod(this, &finish, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

qint64 wallClockMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void mark(const char *name)
{
    marks().emplace_back(name, wallClockMicroseconds());
}

void exitAfterFirstFrame(QWidget *window)
{
    window->installEventFilter(new FirstPaintWatch(window));
    // A program that never paints must not hang the script that waits for it.
    QTimer::singleShot(20000, window, [] {
        std::fputs("no first frame within 20 s\n", stderr);
        QCoreApplication::exit(2);
    });
}

} // namespace kveldor::bench

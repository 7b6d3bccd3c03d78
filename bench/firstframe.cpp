// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The start watch of the start-up probe and of the baseline: one method for both.
#include "firstframe.h"

#include <QAbstractEventDispatcher>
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

struct Sample
{
    qint64 wallUs = 0;
    qint64 cpuUs = 0;
    long rssKb = 0;
};

Sample sample()
{
    Sample s;
    s.wallUs = wallClockMicroseconds();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto us = [](const timeval &t) { return qint64(t.tv_sec) * 1000000 + t.tv_usec; };
    s.cpuUs = us(usage.ru_utime) + us(usage.ru_stime);
    s.rssKb = usage.ru_maxrss;
    return s;
}

void print(const char *prefix, const Sample &s)
{
    std::printf("%s_us=%lld %s_cpu_us=%lld %s_rss_kb=%ld ", prefix, static_cast<long long>(s.wallUs),
                prefix, static_cast<long long>(s.cpuUs), prefix, s.rssKb);
}

void finish(const Sample &frame, const Sample &idle, std::function<void()> afterIdle)
{
    print("frame", frame);
    print("idle", idle);
    if (afterIdle)
        afterIdle();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_rss_kb=%ld", usage.ru_maxrss);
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

// Follows the start from the window's first paint to the end of the last event loop pass that
// delivered anything.
class StartWatch : public QObject
{
public:
    StartWatch(QWidget *window, std::function<void()> afterIdle)
        : QObject(window), m_afterIdle(std::move(afterIdle))
    {
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(kQuietMs);
        connect(&m_quiet, &QTimer::timeout, this,
                [this] { finish(m_frame, m_lastBusy, std::move(m_afterIdle)); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // Queued: runs after this paint pass, the children's paints and the flush.
            QMetaObject::invokeMethod(this, &StartWatch::frameDone, Qt::QueuedConnection);
        }
        // Timer ticks (this watch's own, a blinking caret's) are not start-up work; what a
        // tick sets off, a repaint say, comes as events of its own.
        if (event->type() != QEvent::Timer)
            m_busy = true;
        return QObject::eventFilter(watched, event);
    }

private:
    void frameDone()
    {
        m_frame = sample();
        m_lastBusy = m_frame;
        m_busy = false;
        // Each pass of the event loop begins with aboutToBlock: the end of the previous one.
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                this, &StartWatch::passEnded);
        m_quiet.start();
    }

    void passEnded()
    {
        if (!m_busy || !m_quiet.isActive())
            return;
        m_busy = false;
        m_lastBusy = sample();
        m_quiet.start();
    }

    std::function<void()> m_afterIdle;
    QTimer m_quiet;
    bool m_painted = false;
    bool m_busy = false;
    Sample m_frame;
    Sample m_lastBusy;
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

void watchStart(QWidget *window, std::function<void()> afterIdle)
{
    // Application-wide: every event delivered to any object passes it.
    qApp->installEventFilter(new StartWatch(window, std::move(afterIdle)));
    // A program that never settles must not hang the script that waits for it.
    QTimer::singleShot(20000, window, [] {
        std::fputs("not idle within 20 s\n", stderr);
        QCoreApplication::exit(2);
    });
}

} // namespace kveldor::bench

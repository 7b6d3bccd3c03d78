// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the start-up probe and the bare-window baseline share: the moment the first frame is done,
// the moment the program is idle after start-up, and the one line of figures each prints before
// it exits.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace kveldor::bench {

// The game window's client size (TfKveldor::kClientWidth x kClientHeight; the probe checks it),
// which the baseline window takes too.
constexpr int kClientWidth = 862;
constexpr int kClientHeight = 572;

// Microseconds on the wall clock (CLOCK_REALTIME), the clock bash's $EPOCHREALTIME reads, so the
// figure compares with a time the launching script took in another process.
qint64 wallClockMicroseconds();

// Notes a named moment of the start (printed with the figures; for profiling, not for goals).
void mark(const char *name);

// Watches the start of `window` and prints one line of "name=value" figures, then quits:
// - frame_*: when the first frame is on the screen. Painting one frame paints the window and then
//   its children in one pass, and the backing store is flushed at the end of that pass; a queued
//   call runs only after the pass has returned, so it marks the frame as complete.
// - idle_*: when the start is over: the end of the last event loop pass that delivered an event
//   (timer ticks aside), once no event has come for kQuietMs. Deferred work, such as a page
//   filled by a queued call after the first frame, and the paints it causes, fall before it.
// - *_us: wall clock; *_cpu_us: user + system time of all the process's threads since it was
//   created; *_rss_kb: the peak resident size so far (getrusage).
// After the idle moment `afterIdle`, when given, runs (it may spin the event loop), and
// peak_rss_kb is the peak resident size at its end: the whole run's.
// With KVELDOR_BENCH_SMAPS=<file> /proc/self/smaps is copied there at the end, for memory
// profiles. A program that is not idle within 20 s exits with status 2.
void watchStart(QWidget *window, std::function<void()> afterIdle = {});

// How long the event loop must stay without events for the start to count as over.
constexpr int kQuietMs = 250;

} // namespace kveldor::bench

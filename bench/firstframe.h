// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the start-up probe and the bare-window baseline share: the moment the first frame is done,
// and the one line of figures each prints then before it exits.
#pragma once

#include <QObject>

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

// Watches `window` for its first paint event. Painting one frame paints the window and then its
// children in one pass, and the backing store is flushed to the screen at the end of that pass;
// a queued call runs only after the pass has returned, so it marks the frame as complete. It then
// prints "frame_us=<wall clock µs> maxrss_kb=<peak resident KiB>" and the marks, and quits.
// With KVELDOR_BENCH_SMAPS=<file> it also copies /proc/self/smaps there, for memory profiles.
// Without a frame within 20 s the program exits with status 2.
void exitAfterFirstFrame(QWidget *window);

} // namespace kveldor::bench

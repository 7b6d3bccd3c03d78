// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Times of day as fractions of a day (0.5 is noon), read from the local clock and formatted
// in the locale's long time format.
#pragma once

#include <QLocale>
#include <QString>

#include <functional>

namespace kveldor {

// A source of the current time of day; tests inject a fixed one.
using Clock = std::function<double()>;

// The local wall-clock time of day, without a date: 0 <= result < 1.
double localTimeOfDay();

// A time of day from hours, minutes, seconds and milliseconds (for readable test tables).
double timeOfDay(int hours, int minutes, int seconds, int msecs = 0);

// Elapsed time from `start` to `finish`. Times carry no date, so a finish earlier than the start
// means the attempt crossed midnight: the result is the time that passed, not a negative one.
double elapsedTimeOfDay(double start, double finish);

// The locale's long time format reduced to what the status lines show: the hour as the locale
// writes it, two-digit minutes and seconds, the AM/PM designator where the locale puts one, and
// no time zone or fractions of a second.
QString statusTimeFormat(const QLocale &locale);

// `time` (a fraction of a day, taken modulo one day) in statusTimeFormat(locale). Fractions of a
// second are dropped, not rounded.
QString formatTimeOfDay(double time, const QLocale &locale = QLocale());

// statusTimeFormat(locale) for a span of time rather than a time of day: the hours counted from
// 0 (a 12-hour locale's hour becomes its 24-hour one, in as many digits) and no AM/PM
// designator; the locale's separators and words stay. A 24-hour locale's format comes back as
// it is, so its durations read as its times of day do.
QString statusDurationFormat(const QLocale &locale);

// `duration` (a fraction of a day, less than one day) in statusDurationFormat(locale): "0:00:05"
// in US English, "00:00:05" in Russian. Fractions of a second are dropped, not rounded.
QString formatDuration(double duration, const QLocale &locale = QLocale());

} // namespace kveldor

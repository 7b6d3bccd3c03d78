// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the local clock and writing times of day the way the status lines show them.
#include "timeofday.h"

#include <QTime>

#include <cmath>

namespace kveldor {
namespace {
constexpr double kMsecsPerDay = 24.0 * 60 * 60 * 1000;
} // namespace

double localTimeOfDay()
{
    return QTime::currentTime().msecsSinceStartOfDay() / kMsecsPerDay;
}

double timeOfDay(int hours, int minutes, int seconds, int msecs)
{
    return (((hours * 60.0 + minutes) * 60.0 + seconds) * 1000.0 + msecs) / kMsecsPerDay;
}

double elapsedTimeOfDay(double start, double finish)
{
    const double difference = finish - start;
    return difference < 0 ? difference + 1.0 : difference;
}

QString statusTimeFormat(const QLocale &locale)
{
    const QString longFormat = locale.timeFormat(QLocale::LongFormat);
    QString result;
    for (qsizetype i = 0; i < longFormat.size();) {
        const QChar c = longFormat.at(i);
        if (c == u'\'') { // quoted literal text, copied with its quotes
            qsizetype end = longFormat.indexOf(u'\'', i + 1);
            end = end < 0 ? longFormat.size() : end + 1;
            result += longFormat.mid(i, end - i);
            i = end;
            continue;
        }
        qsizetype run = 1;
        while (i + run < longFormat.size() && longFormat.at(i + run) == c)
            ++run;
        if (c == u'm')
            result += QStringLiteral("mm");
        else if (c == u's')
            result += QStringLiteral("ss");
        else if (c == u't' || c == u'z') // time zone, milliseconds: not shown
            ;
        else
            result += longFormat.mid(i, run);
        i += run;
    }
    // Dropping the zone leaves a blank where it stood.
    return result.simplified();
}

QString statusDurationFormat(const QLocale &locale)
{
    const QString timeFormat = statusTimeFormat(locale);
    QString result;
    for (qsizetype i = 0; i < timeFormat.size();) {
        const QChar c = timeFormat.at(i);
        if (c == u'\'') { // quoted literal text, copied with its quotes
            qsizetype end = timeFormat.indexOf(u'\'', i + 1);
            end = end < 0 ? timeFormat.size() : end + 1;
            result += timeFormat.mid(i, end - i);
            i = end;
            continue;
        }
        qsizetype run = 1;
        while (i + run < timeFormat.size() && timeFormat.at(i + run) == c)
            ++run;
        if (c == u'h') { // the 12-hour clock's hour: counted from 0 instead
            result += QString(run, u'H');
        } else if (c == u'a' || c == u'A') { // AM/PM ("a", "AP", "ap", "Ap"): not shown
            if (i + run < timeFormat.size() &&
                (timeFormat.at(i + run) == u'p' || timeFormat.at(i + run) == u'P'))
                ++run;
        } else {
            result += timeFormat.mid(i, run);
        }
        i += run;
    }
    // Dropping the designator leaves a blank where it stood.
    return result.simplified();
}

namespace {
// `time` as a clock time of whole seconds. Whole milliseconds first, so that 0.5 is 12:00:00 and
// not 11:59:59.999; then the seconds are cut, not rounded.
QTime wholeSeconds(double time)
{
    qint64 msecs = std::llround(time * kMsecsPerDay) % qint64(kMsecsPerDay);
    if (msecs < 0)
        msecs += qint64(kMsecsPerDay);
    return QTime::fromMSecsSinceStartOfDay(int(msecs - msecs % 1000));
}
} // namespace

QString formatTimeOfDay(double time, const QLocale &locale)
{
    return locale.toString(wholeSeconds(time), statusTimeFormat(locale));
}

QString formatDuration(double duration, const QLocale &locale)
{
    return locale.toString(wholeSeconds(duration), statusDurationFormat(locale));
}

} // namespace kveldor

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The status lines: exact prefixes, and times in 24-hour and 12-hour locales, across midnight;
// the total as a duration in every locale.
#include "statuslines.h"

#include <QtTest>

using namespace kveldor;
using namespace Qt::Literals::StringLiterals;

class TestStatusLines : public QObject
{
    Q_OBJECT
private slots:
    void linesKeepTheirExactPrefixes_data();
    void linesKeepTheirExactPrefixes();
    void timeOfDayInALocale_data();
    void timeOfDayInALocale();
    void totalTime_data();
    void totalTime();
    void totalTimeIsADurationInEveryLocale_data();
    void totalTimeIsADurationInEveryLocale();
    void formatDropsTheTimeZoneAndForcesTwoDigitMinutes_data();
    void formatDropsTheTimeZoneAndForcesTwoDigitMinutes();
};

void TestStatusLines::linesKeepTheirExactPrefixes_data()
{
    const QLocale c = QLocale::c();
    // 14:05:09 is 50709 of the 86400 seconds of a day, so t is about 0.587.
    const double t = kveldor::timeOfDay(14, 5, 9);
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("attempts") << attemptsLine(3) << u"Количество попыток: 3"_s;
    QTest::newRow("start") << startLine(t, c) << u"Начало работы 14:05:09"_s;
    QTest::newRow("finish") << finishLine(t, c) << u"Время окончания последней папытки: 14:05:09"_s;
    // From 14:00:00 to 14:05:09 is 5 minutes and 9 seconds. The elapsed time is written with the
    // locale's time format too.
    QTest::newRow("total") << totalLine(kveldor::timeOfDay(14, 0, 0), t, c)
                           << u"Общее время: 00:05:09"_s;
    QTest::newRow("score") << scoreLine(100) << u"Сумма очков=100"_s;
    QTest::newRow("negative score") << scoreLine(-25) << u"Сумма очков=-25"_s;
    QTest::newRow("right") << verdictLine(Verdict::Right) << u"ОТВЕТ ВЕРНЫЙ!"_s;
    QTest::newRow("wrong") << verdictLine(Verdict::Wrong) << u"ОТВЕТ НЕВЕРНЫЙ!"_s;
    // Without a verdict the line is empty, not a prefix with nothing after it.
    QTest::newRow("no verdict yet") << verdictLine(Verdict::None) << QString();
}

void TestStatusLines::linesKeepTheirExactPrefixes()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(line, expected);
}

void TestStatusLines::timeOfDayInALocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("time");
    QTest::addColumn<QString>("text");
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("ru morning") << ru << kveldor::timeOfDay(9, 5, 7) << u"09:05:07"_s;
    QTest::newRow("ru midnight") << ru << 0.0 << u"00:00:00"_s;
    QTest::newRow("ru noon exactly") << ru << 0.5 << u"12:00:00"_s;
    // Milliseconds are cut off, not rounded: rounding 23:59:59.999 up would show the midnight of
    // the next day.
    QTest::newRow("ru fraction dropped") << ru << kveldor::timeOfDay(23, 59, 59, 999)
                                         << u"23:59:59"_s;
    QTest::newRow("us morning, no leading zero") << us << kveldor::timeOfDay(9, 5, 7)
                                                 << u"9:05:07 AM"_s;
    // On a 12-hour clock, hour 0 is written as 12 with AM.
    QTest::newRow("us midnight is 12 AM") << us << 0.0 << u"12:00:00 AM"_s;
    QTest::newRow("us noon is 12 PM") << us << 0.5 << u"12:00:00 PM"_s;
    QTest::newRow("us evening") << us << kveldor::timeOfDay(23, 50, 0) << u"11:50:00 PM"_s;
    QTest::newRow("us fraction dropped") << us << kveldor::timeOfDay(13, 0, 0, 600)
                                         << u"1:00:00 PM"_s;
}

void TestStatusLines::timeOfDayInALocale()
{
    QFETCH(QLocale, locale);
    QFETCH(double, time);
    QFETCH(QString, text);
    QCOMPARE(formatTimeOfDay(time, locale), text);
}

void TestStatusLines::totalTime_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("finish");
    QTest::addColumn<QString>("line");
    using kveldor::timeOfDay;
    QTest::newRow("same day") << timeOfDay(10, 0, 0) << timeOfDay(11, 2, 3)
                              << u"Общее время: 01:02:03"_s;
    // The finish is a smaller number than the start here. The difference has to wrap round the
    // day: 10 minutes up to midnight and 10 after it make 20.
    QTest::newRow("across midnight") << timeOfDay(23, 50, 0) << timeOfDay(0, 10, 0)
                                     << u"Общее время: 00:20:00"_s;
    // Differences are taken between the unrounded times: 0.6 s + 0.6 s make a second.
    QTest::newRow("fractions add up") << timeOfDay(10, 0, 0, 400) << timeOfDay(10, 0, 1, 600)
                                      << u"Общее время: 00:00:01"_s;
    // 2.4 s - 0.6 s = 1.8 s, which is cut to 1. Cutting both times to whole seconds first would
    // give 2 - 0 = 2.
    QTest::newRow("fractions do not round up") << timeOfDay(10, 0, 0, 600)
                                               << timeOfDay(10, 0, 2, 400)
                                               << u"Общее время: 00:00:01"_s;
    QTest::newRow("nothing elapsed") << timeOfDay(8, 0, 0) << timeOfDay(8, 0, 0)
                                     << u"Общее время: 00:00:00"_s;
}

void TestStatusLines::totalTime()
{
    QFETCH(double, start);
    QFETCH(double, finish);
    QFETCH(QString, line);
    // The Russian format has 24 hours and two-digit fields, so an elapsed time under an hour
    // starts with 00 and carries no AM or PM.
    QCOMPARE(totalLine(start, finish, QLocale(QLocale::Russian, QLocale::Russia)), line);
}

// The total is a span of time, not a clock: the hours from 0 on, past 12 and under one, two-digit
// minutes and seconds, the locale's own separators and words, and no day period. A 24-hour
// locale shows it as it shows a time of day.
void TestStatusLines::totalTimeIsADurationInEveryLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("finish");
    QTest::addColumn<QString>("line");
    using kveldor::timeOfDay;
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale ko(QLocale::Korean, QLocale::SouthKorea);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale fi(QLocale::Finnish, QLocale::Finland);
    const double start = timeOfDay(23, 0, 0);
    const double seconds = timeOfDay(23, 0, 5), hours = timeOfDay(12, 2, 3);
    QTest::newRow("Russian, seconds") << ru << start << seconds << u"Общее время: 00:00:05"_s;
    QTest::newRow("Russian, past 12 h") << ru << start << hours << u"Общее время: 13:02:03"_s;
    QTest::newRow("US English, seconds") << us << start << seconds << u"Общее время: 0:00:05"_s;
    QTest::newRow("US English, past 12 h") << us << start << hours << u"Общее время: 13:02:03"_s;
    QTest::newRow("US English, nothing elapsed") << us << start << start
                                                 << u"Общее время: 0:00:00"_s;
    QTest::newRow("Korean, seconds") << ko << start << seconds << u"Общее время: 0시 00분 05초"_s;
    QTest::newRow("Korean, past 12 h") << ko << start << hours
                                       << u"Общее время: 13시 02분 03초"_s;
    QTest::newRow("German, seconds") << de << start << seconds << u"Общее время: 00:00:05"_s;
    QTest::newRow("German, past 12 h") << de << start << hours << u"Общее время: 13:02:03"_s;
    QTest::newRow("Finnish, its own separator") << fi << start << seconds
                                                << u"Общее время: 0.00.05"_s;
}

void TestStatusLines::totalTimeIsADurationInEveryLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(double, start);
    QFETCH(double, finish);
    QFETCH(QString, line);
    const QString shown = totalLine(start, finish, locale);
    if (shown != line)
        QFAIL(qPrintable(u"shown as \"%1\" (format \"%2\"), expected \"%3\""_s
                             .arg(shown, statusDurationFormat(locale), line)));
}

// What the player sees, not the format string: Qt's locale data spells the same clock with
// different patterns from release to release (Qt 6.4's US English "h:mm:ss AP" is Qt 6.8's
// "h:mm:ss Ap", both showing "9:05:07 AM"). Each row names the parts of the shown time in their
// order: the hour as the locale writes it, the minutes and seconds in two digits, the day period
// where the locale puts one, and the locale's own words between them (Korean's 시, 분, 초); only
// blanks and colons may stand between the parts, so a time zone's name or offset left in, a
// minute in one digit or a designator in the wrong place fails the row.
void TestStatusLines::formatDropsTheTimeZoneAndForcesTwoDigitMinutes_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("time");
    QTest::addColumn<QStringList>("parts");
    using kveldor::timeOfDay;
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale zh(QLocale::Chinese, QLocale::China);
    const QLocale ko(QLocale::Korean, QLocale::SouthKorea);
    const double morning = timeOfDay(9, 5, 7), evening = timeOfDay(21, 5, 7);
    QTest::newRow("C") << QLocale::c() << morning << QStringList{u"09"_s, u"05"_s, u"07"_s};
    QTest::newRow("Russian") << ru << morning << QStringList{u"09"_s, u"05"_s, u"07"_s};
    QTest::newRow("Russian evening") << ru << evening << QStringList{u"21"_s, u"05"_s, u"07"_s};
    QTest::newRow("US English") << us << morning
                                << QStringList{u"9"_s, u"05"_s, u"07"_s, u"AM"_s};
    QTest::newRow("US English evening") << us << evening
                                        << QStringList{u"9"_s, u"05"_s, u"07"_s, u"PM"_s};
    QTest::newRow("Chinese, zone first") << zh << morning
                                         << QStringList{u"09"_s, u"05"_s, u"07"_s};
    QTest::newRow("Korean, single-letter minutes")
        << ko << morning
        << QStringList{u"오전"_s, u"9"_s, u"시"_s, u"05"_s, u"분"_s, u"07"_s, u"초"_s};
    QTest::newRow("Korean evening")
        << ko << evening
        << QStringList{u"오후"_s, u"9"_s, u"시"_s, u"05"_s, u"분"_s, u"07"_s, u"초"_s};
}

void TestStatusLines::formatDropsTheTimeZoneAndForcesTwoDigitMinutes()
{
    QFETCH(QLocale, locale);
    QFETCH(double, time);
    QFETCH(QStringList, parts);
    QStringList escaped;
    for (const QString &part : parts)
        escaped << QRegularExpression::escape(part);
    const QRegularExpression shown(u"^"_s + escaped.join(u"[\\s:]*"_s) + u"$"_s);
    const QString text = formatTimeOfDay(time, locale);
    if (!shown.match(text).hasMatch())
        QFAIL(qPrintable(u"shown as \"%1\" (format \"%2\"), expected the parts %3 in this order "
                         "with only blanks or colons between them"_s
                             .arg(text, statusTimeFormat(locale), parts.join(u", "_s))));
}

QTEST_GUILESS_MAIN(TestStatusLines)
#include "tst_statuslines.moc"

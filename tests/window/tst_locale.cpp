// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The status lines follow the process locale (LC_ALL), as the window shows them: CTest runs this
// test once under ru_RU.UTF-8, once under en_US.UTF-8 (a 12-hour clock) and once under C, and
// each run checks the start, finish and total lines written for its own locale, across midnight
// too.
#include "catalogue.h"
#include "oracle.h"
#include "uKveldor.h"
#include "windowfixture.h"

#include <QLabel>

#include <clocale>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// The locales the runs use, by the name QLocale gives the process locale.
const QStringList kLocales = {u"ru_RU"_s, u"en_US"_s, u"C"_s};

// The column of the expected texts for the locale this process runs under; -1 for another.
int localeColumn()
{
    return int(kLocales.indexOf(QLocale::system().name()));
}

enum class Ending { Reset, RightVerdict, WrongVerdict };

} // namespace

Q_DECLARE_METATYPE(Ending)

class TestLocale : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void processLocaleIsInstalled();
    void statusLinesFollowTheProcessLocale_data();
    void statusLinesFollowTheProcessLocale();
};

void TestLocale::initTestCase()
{
    if (localeColumn() < 0) {
        QFAIL(qPrintable(u"run with LC_ALL set to ru_RU.UTF-8, en_US.UTF-8 or C, not %1"_s.arg(
            QLocale::system().name())));
    }
}

void TestLocale::processLocaleIsInstalled()
{
    // The C library took the locale too: a locale that is not installed would leave it at "C"
    // while Qt still read the name from the environment.
    const QByteArray wanted = qgetenv("LC_ALL");
    QCOMPARE(QByteArray(std::setlocale(LC_TIME, nullptr)), wanted);
}

void TestLocale::statusLinesFollowTheProcessLocale_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<double>("end");
    // Start, finish and total lines' times, one entry per locale in the order of kLocales. The
    // start and finish are clock times; the total is a duration, with no day period in any locale.
    QTest::addColumn<QStringList>("startTexts");
    QTest::addColumn<QStringList>("finishTexts");
    QTest::addColumn<QStringList>("totalTexts");

    QTest::newRow("morning start, afternoon verdict, fractions dropped")
        << timeOfDay(9, 5, 7, 250) << Ending::RightVerdict << timeOfDay(14, 30, 59, 999)
        << QStringList{u"09:05:07"_s, u"9:05:07 AM"_s, u"09:05:07"_s}
        << QStringList{u"14:30:59"_s, u"2:30:59 PM"_s, u"14:30:59"_s}
        << QStringList{u"05:25:52"_s, u"5:25:52"_s, u"05:25:52"_s};
    QTest::newRow("reset after midnight")
        << timeOfDay(23, 50, 0) << Ending::Reset << timeOfDay(0, 10, 5)
        << QStringList{u"23:50:00"_s, u"11:50:00 PM"_s, u"23:50:00"_s}
        << QStringList{u"00:10:05"_s, u"12:10:05 AM"_s, u"00:10:05"_s}
        << QStringList{u"00:20:05"_s, u"0:20:05"_s, u"00:20:05"_s};
    QTest::newRow("wrong verdict at noon")
        << timeOfDay(11, 59, 30) << Ending::WrongVerdict << timeOfDay(12, 0, 0)
        << QStringList{u"11:59:30"_s, u"11:59:30 AM"_s, u"11:59:30"_s}
        << QStringList{u"12:00:00"_s, u"12:00:00 PM"_s, u"12:00:00"_s}
        << QStringList{u"00:00:30"_s, u"0:00:30"_s, u"00:00:30"_s};
}

void TestLocale::statusLinesFollowTheProcessLocale()
{
    QFETCH(double, start);
    QFETCH(Ending, ending);
    QFETCH(double, end);
    QFETCH(QStringList, startTexts);
    QFETCH(QStringList, finishTexts);
    QFETCH(QStringList, totalTexts);
    const int column = localeColumn();

    // GIVEN a window first shown at `start`
    ManualClock clock;
    clock.now = start;
    AttemptState state(clock.source());
    TfKveldor window(state);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QTabWidget *>(u"PageControl1"_s)->setCurrentIndex(1); // filled when opened
    auto text = [&window](const QString &name) {
        return window.findChild<QLabel *>(name)->text();
    };
    QCOMPARE(text(u"lblStartTime"_s), u"Начало работы "_s + startTexts[column]);

    // WHEN the attempt ends at `end`, by a reset or by its 25th placement
    clock.now = end;
    if (ending == Ending::Reset) {
        window.btnCleanClick();
    } else {
        for (int cell = 26; cell <= 50; ++cell) {
            // The right item for each cell, or the first two swapped for a wrong answer.
            int target = cell;
            if (ending == Ending::WrongVerdict && cell <= 27)
                target = cell == 26 ? 27 : 26;
            const int slot = slotOfText(oracle::solution()[target - kFirstCell]);
            window.Image26DragDrop(window.findChild<QWidget *>(u"Image%1"_s.arg(cell)),
                                   window.findChild<QWidget *>(
                                       u"Image%1"_s.arg(slot, 2, 10, QLatin1Char('0'))));
        }
        QCOMPARE(text(u"lblAnswer"_s),
                 ending == Ending::RightVerdict ? u"ОТВЕТ ВЕРНЫЙ!"_s : u"ОТВЕТ НЕВЕРНЫЙ!"_s);
    }

    // THEN the finish and total lines are written in the process locale
    QCOMPARE(text(u"lblStartTime"_s), u"Начало работы "_s + startTexts[column]);
    QCOMPARE(text(u"lblFinishTime"_s),
             u"Время окончания последней папытки: "_s + finishTexts[column]);
    QCOMPARE(text(u"lblTotalTime"_s), u"Общее время: "_s + totalTexts[column]);
}

QTEST_MAIN(TestLocale)
#include "tst_locale.moc"

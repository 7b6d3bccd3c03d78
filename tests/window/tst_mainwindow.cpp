// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up and closing: the state at start, the work starting once when the window is first
// seen, both close buttons, the tooltips, and the message when there is no display.
#include "displaycheck.h"
#include "picturebox.h"
#include "statuslines.h"
#include "windowfixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolTip>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void freshStartShowsAFullPaletteAndABlankBoard();
    void workStartsOnceWhenTheWindowIsFirstShown();
    void minimizedStartDefersTheWorkToTheFirstRestore();
    void closeButtonsEndTheProgram_data();
    void closeButtonsEndTheProgram();
    void tooltipsShowItemTextsOnly_data();
    void tooltipsShowItemTextsOnly();
    void displayCheck_data();
    void displayCheck();
    void programWithoutADisplaySaysSoAndExits();
};

void TestMainWindow::freshStartShowsAFullPaletteAndABlankBoard()
{
    WindowFixture f;
    QPixmap blank = f.find<PictureBox>(u"Image51"_s)->picture();
    for (int slot = 1; slot <= 25; ++slot) {
        QVERIFY(f.item(slot)->isVisible());
        QCOMPARE(f.item(slot)->toolTip(), itemText(slot));
    }
    for (int cell = 26; cell <= 50; ++cell) {
        QVERIFY(f.cell(cell)->isVisible());
        QVERIFY(f.cell(cell)->toolTip().isEmpty());
        QCOMPARE(f.find<PictureBox>(f.cell(cell)->objectName())->picture().toImage(),
                 blank.toImage());
    }
    for (const QString &hidden :
         {u"lblFinishTime"_s, u"lblAnswer"_s, u"lblErrors"_s, u"imgKveldor"_s, u"Image51"_s})
        QVERIFY2(!f.shown(hidden), qPrintable(hidden));
    QCOMPARE(f.text(u"lblPopytka"_s), u"Количество попыток: 1"_s);
    QCOMPARE(f.text(u"lblStartTime"_s), startLine(timeOfDay(10, 0, 0)));
    QCOMPARE(f.text(u"lblTotalTime"_s), u"Общее время:"_s);
}

void TestMainWindow::workStartsOnceWhenTheWindowIsFirstShown()
{
    WindowFixture f;
    QCOMPARE(f.state.Attempts(), 1);
    QCOMPARE(f.state.StartTime(), timeOfDay(10, 0, 0));

    f.clock.now = timeOfDay(10, 30, 0);
    f.window->showMinimized();
    QTRY_VERIFY(f.window->windowState() & Qt::WindowMinimized);
    f.window->showNormal();
    QTRY_VERIFY(!(f.window->windowState() & Qt::WindowMinimized));
    f.window->hide();
    f.window->show();
    QCOMPARE(f.state.StartTime(), timeOfDay(10, 0, 0));
    QCOMPARE(f.text(u"lblStartTime"_s), startLine(timeOfDay(10, 0, 0)));
}

void TestMainWindow::minimizedStartDefersTheWorkToTheFirstRestore()
{
    ManualClock clock;
    AttemptState state(clock.source());
    TfKveldor window(state);
    window.showMinimized();
    QCoreApplication::processEvents();
    QCOMPARE(state.Attempts(), 0); // not seen yet: the work has not started

    clock.now = timeOfDay(11, 15, 0);
    window.showNormal();
    QTRY_COMPARE(state.Attempts(), 1);
    QCOMPARE(state.StartTime(), timeOfDay(11, 15, 0));
    window.findChild<QTabWidget *>(u"PageControl1"_s)->setCurrentIndex(1);
    QCOMPARE(window.findChild<QLabel *>(u"lblPopytka"_s)->text(), u"Количество попыток: 1"_s);
    QCOMPARE(window.findChild<QLabel *>(u"lblStartTime"_s)->text(),
             startLine(timeOfDay(11, 15, 0)));
}

void TestMainWindow::closeButtonsEndTheProgram_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("page");
    QTest::newRow("conditions page") << u"btnExit"_s << 0;
    QTest::newRow("solution page") << u"btnClose"_s << 1;
}

void TestMainWindow::closeButtonsEndTheProgram()
{
    QFETCH(QString, button);
    QFETCH(int, page);
    WindowFixture f(page == 1);
    // The click comes from inside a running event loop, which the close must end.
    bool timedOut = false;
    QTimer::singleShot(0, f.window.get(),
                       [&] { QTest::mouseClick(f.find<QPushButton>(button), Qt::LeftButton); });
    QTimer watchdog;
    watchdog.callOnTimeout([&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    watchdog.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timedOut);
    QVERIFY(!f.window->isVisible());
}

void TestMainWindow::tooltipsShowItemTextsOnly_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<bool>("pointerLeaves");
    QTest::newRow("top-left palette item, pointer leaves")
        << u"Image01"_s << u"Белый дом"_s << true;
    QTest::newRow("last palette item, pointer rests") << u"Image25"_s << u"Winfield"_s << false;
    QTest::newRow("empty cell") << u"Image26"_s << QString() << false;
}

namespace {

// What still shows of Qt's tooltip, if anything, the moment after a picture hid it: the game
// closes the tooltip's window at once (QToolTip::hideText() alone would let it linger), and
// finds that window among the application's windows by its type alone, with no name or class
// of Qt's own. A Qt whose tooltip window is not found that way fails here.
QString tooltipStillShows()
{
    if (QToolTip::isVisible())
        return u"the tooltip \"%1\" still shows: the game did not find Qt's tooltip window (a "
               u"visible top-level widget of type Qt::ToolTip) to close it at once"_s.arg(
                   QToolTip::text());
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::ToolTip)
            return u"a tooltip window (%1) is still visible"_s.arg(
                QString::fromLatin1(window->metaObject()->className()));
    }
    return {};
}

} // namespace

void TestMainWindow::tooltipsShowItemTextsOnly()
{
    QFETCH(QString, picture);
    QFETCH(QString, tooltip);
    QFETCH(bool, pointerLeaves);
    WindowFixture f;
    auto *box = f.find<PictureBox>(picture);
    // The pointer starts over a label, away from any picture, with no tooltip up, and goes back
    // there at the end, so that the next window does not open under it on a picture.
    QWidget *label = f.find(u"Label8"_s);
    QTest::mouseMove(label, QPoint(5, 5));
    QTRY_VERIFY(!QToolTip::isVisible());
    const auto offThePictures = qScopeGuard([label] { QTest::mouseMove(label, QPoint(5, 5)); });
    // The timers are fired here rather than waited for: what is checked is which timer runs,
    // how long it is set for, and what its end does.
    auto fire = [](QTimer *timer) {
        QVERIFY(timer->isActive());
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    };

    // The pointer comes to rest on the picture: nothing shows for half a second.
    QTest::mouseMove(box, QPoint(10, 10));
    auto *showTimer = box->findChild<QTimer *>(u"tooltipTimer"_s);
    QVERIFY(showTimer);
    QCOMPARE(showTimer->interval(), 500);
    QVERIFY(!QToolTip::isVisible());
    fire(showTimer);
    if (tooltip.isEmpty()) {
        QVERIFY2(!QToolTip::isVisible(), qPrintable(QToolTip::text()));
        return;
    }
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tooltip);

    if (pointerLeaves) {
        // Gone the moment the pointer leaves the picture, with no fading delay.
        QTest::mouseMove(label, QPoint(5, 5));
        QVERIFY2(tooltipStillShows().isEmpty(), qPrintable(tooltipStillShows()));
    } else {
        // With the pointer still at rest, it stays up two and a half seconds and then goes, on
        // a timer that never fires early.
        auto *hideTimer = box->findChild<QTimer *>(u"tooltipHideTimer"_s);
        QVERIFY(hideTimer);
        QCOMPARE(hideTimer->interval(), 2500);
        QCOMPARE(hideTimer->timerType(), Qt::PreciseTimer);
        fire(hideTimer);
        QVERIFY2(tooltipStillShows().isEmpty(), qPrintable(tooltipStillShows()));
    }
    // A tooltip closed at once leaves nothing in the way of the next one.
    QTest::mouseMove(box, QPoint(12, 12));
    fire(showTimer);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tooltip);
}

void TestMainWindow::displayCheck_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<bool>("available");
    QTest::newRow("nothing set") << QStringList{} << false;
    QTest::newRow("empty DISPLAY") << QStringList{u"DISPLAY="_s} << false;
    QTest::newRow("X11") << QStringList{u"DISPLAY=:0"_s} << true;
    QTest::newRow("Wayland") << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s} << true;
    QTest::newRow("platform chosen") << QStringList{u"QT_QPA_PLATFORM=offscreen"_s} << true;
}

void TestMainWindow::displayCheck()
{
    QFETCH(QStringList, variables);
    QFETCH(bool, available);
    QProcessEnvironment environment;
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QCOMPARE(graphicalDisplayAvailable(environment), available);
}

void TestMainWindow::programWithoutADisplaySaysSoAndExits()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KVELDOR_PROGRAM), {});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit); // no abort, no core dump
    QCOMPARE(program.exitCode(), 1);
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(errors.count(u'\n'), 1);
    QVERIFY2(errors.contains(u"needs a graphical display"_s), qPrintable(errors));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

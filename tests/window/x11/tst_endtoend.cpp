// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// End to end in a real X server: starts the built game, solves the puzzle with real Alt-drags
// made by xdotool, and reads the result off the screen.
//
// Where to point and click is read from a copy of the window built in this process (not shown
// on screen), so the test follows the layout instead of hard-coding it. The game itself is
// started unchanged and knows nothing of the test.
#include "attemptstate.h"
#include "catalogue.h"
#include "oracle.h"
#include "pictures.h"
#include "screenpixels.h"
#include "statuslines.h"
#include "uKveldor.h"

#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QtTest>

using namespace kveldor;
using namespace Qt::Literals::StringLiterals;
using namespace kveldor::screen;

namespace {

// Runs xdotool with `arguments`; returns its standard output.
QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(u"xdotool"_s, arguments);
    if (!tool.waitForFinished(15000) || tool.exitCode() != 0)
        qWarning() << "xdotool" << arguments << "failed:" << tool.readAllStandardError();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void dropOverAnotherWindowPlacesNothing();
    void quickSecondPressStartsADrag();
    void pressThatPlacesNothingLeavesNothingBehind_data();
    void pressThatPlacesNothingLeavesNothingBehind();
    void correctSolveByRealAltDrags();

private:
    // An Alt-drag of palette slot `slot` to the centre of cell `cell`, as one quick xdotool run;
    // `before` comes first in the same run (a click, say).
    void altDrag(int slot, int cell, const QStringList &before = {});
    // Whether cell `cell` shows the picture of palette slot `slot` (0: the blank) on the screen.
    bool cellShows(int cell, int slot) const;
    // The centre of widget `name` on the screen, where the game's window stands at m_origin.
    QPoint onScreen(const QString &name) const;
    QRect screenRect(const QString &name) const;
    QImage grabScreen(const QRect &rect) const;
    // The game's tooltip as the screen shows it; a null image when none shows.
    QImage gamesTooltip() const;
    // The item text whose tooltip, drawn in this process, looks most like `shown`.
    QString tooltipText(const QImage &shown);
    // Brings the pointer to rest on widget `name`; returns the text of the tooltip that shows.
    QString restOn(const QString &name);

    QHash<QString, QImage> m_tooltips; // tooltips drawn here, by text

    AttemptState m_referenceState;
    std::unique_ptr<TfKveldor> m_reference;
    QProcess m_game;
    QPoint m_origin;
};

void TestEndToEnd::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs a real X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");

    m_reference = std::make_unique<TfKveldor>(m_referenceState);
    m_reference->setAttribute(Qt::WA_DontShowOnScreen);
    m_reference->show();
    m_reference->findChild<QTabWidget *>(u"PageControl1"_s)->setCurrentIndex(1);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QT_QPA_PLATFORM"_s); // the game picks the X server by itself
    m_game.setProcessEnvironment(environment);
    m_game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_game.start(QStringLiteral(KVELDOR_PROGRAM), {});
    QVERIFY(m_game.waitForStarted());

    const QString id = xdotool(
        {u"search"_s, u"--sync"_s, u"--onlyvisible"_s, u"--name"_s, u"Задача Квелдора"_s});
    QVERIFY2(!id.isEmpty(), "the game's window did not appear");
    const QString shell = xdotool({u"getwindowgeometry"_s, u"--shell"_s, id.section(u'\n', 0, 0)});
    QRegularExpressionMatch x = QRegularExpression(u"X=(\\d+)"_s).match(shell);
    QRegularExpressionMatch y = QRegularExpression(u"Y=(\\d+)"_s).match(shell);
    QVERIFY(x.hasMatch() && y.hasMatch());
    m_origin = QPoint(x.captured(1).toInt(), y.captured(1).toInt());
    // The first frame is on the screen once the portrait shows (a slow build takes a while).
    QTRY_VERIFY_WITH_TIMEOUT(difference(grabScreen(screenRect(u"Image1"_s).adjusted(0, 0, -1, 0)),
                                        pictures::portrait().copy(0, 0, 200, 193)) < 6,
                             20000);
}

void TestEndToEnd::cleanupTestCase()
{
    if (m_game.state() != QProcess::NotRunning) {
        m_game.kill();
        m_game.waitForFinished();
    }
}

QRect TestEndToEnd::screenRect(const QString &name) const
{
    QWidget *widget = m_reference->findChild<QWidget *>(name);
    Q_ASSERT(widget);
    return QRect(m_origin + widget->mapTo(m_reference.get(), QPoint(0, 0)), widget->size());
}

QPoint TestEndToEnd::onScreen(const QString &name) const
{
    return screenRect(name).center();
}

QImage TestEndToEnd::grabScreen(const QRect &rect) const
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
        .toImage();
}

void TestEndToEnd::altDrag(int slot, int cell, const QStringList &before)
{
    const QPoint from = onScreen(QStringLiteral("Image%1").arg(slot, 2, 10, QLatin1Char('0')));
    const QPoint to = onScreen(QStringLiteral("Image%1").arg(cell));
    xdotool(before + QStringList{u"keydown"_s, u"alt"_s, u"mousemove"_s, QString::number(from.x()),
                                 QString::number(from.y()), u"mousedown"_s, u"1"_s,
                                 u"mousemove"_s, QString::number(from.x() + 8),
                                 QString::number(from.y()), u"mousemove"_s,
                                 QString::number(to.x()), QString::number(to.y()), u"mouseup"_s,
                                 u"1"_s, u"keyup"_s, u"alt"_s});
}

bool TestEndToEnd::cellShows(int cell, int slot) const
{
    const QImage shown = grabScreen(screenRect(QStringLiteral("Image%1").arg(cell)));
    return difference(shown, slot ? pictures::item(slot) : pictures::blank()) < 6;
}

void TestEndToEnd::dropOverAnotherWindowPlacesNothing()
{
    // Open the solution page by its tab.
    auto *tabs = m_reference->findChild<QTabWidget *>(u"PageControl1"_s)->tabBar();
    const QPoint tab = m_origin + tabs->mapTo(m_reference.get(), tabs->tabRect(1).center());
    xdotool({u"mousemove"_s, QString::number(tab.x()), QString::number(tab.y()), u"click"_s,
             u"1"_s});
    const QRect firstItem = screenRect(u"Image01"_s);
    QTRY_VERIFY_WITH_TIMEOUT(difference(grabScreen(firstItem), pictures::item(1)) < 6, 20000);

    // GIVEN a window of another program (this test) over the first cells of the board
    const int slot = slotOfText(oracle::solution()[0]);
    QWidget cover;
    cover.setAttribute(Qt::WA_ShowWithoutActivating);
    cover.setWindowFlags(Qt::Window | Qt::WindowDoesNotAcceptFocus);
    cover.setPalette(QPalette(Qt::darkGreen));
    cover.setAutoFillBackground(true);
    cover.setGeometry(screenRect(u"Image26"_s).adjusted(-20, -20, 120, 20));
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    QTRY_COMPARE(grabScreen(screenRect(u"Image26"_s)).pixelColor(25, 25), QColor(Qt::darkGreen));

    // WHEN an item is Alt-dragged and released over that window, above a cell of the board
    altDrag(slot, kFirstCell);

    // THEN nothing was placed: the item is still on the palette (resting the pointer on it
    // shows its tooltip, which also tells that the game has handled the release before)
    QCOMPARE(restOn(QStringLiteral("Image%1").arg(slot, 2, 10, QLatin1Char('0'))),
             itemText(slot));
    QVERIFY(difference(grabScreen(screenRect(QStringLiteral("Image%1").arg(
                           slot, 2, 10, QLatin1Char('0')))),
                       pictures::item(slot)) < 6);
    // and the cell, drawn anew once the other window has gone, is blank
    cover.hide();
    QTRY_VERIFY_WITH_TIMEOUT(
        grabScreen(screenRect(u"Image26"_s)).pixelColor(25, 25) != QColor(Qt::darkGreen), 10000);
    QVERIFY(cellShows(kFirstCell, 0));
}

void TestEndToEnd::quickSecondPressStartsADrag()
{
    // GIVEN an item clicked without Alt
    const int cell = kFirstCell + 1;
    const int slot = slotOfText(oracle::solution()[cell - kFirstCell]);
    const QPoint from = onScreen(QStringLiteral("Image%1").arg(slot, 2, 10, QLatin1Char('0')));
    // WHEN it is pressed again with Alt at once (within the double-click time), dragged to a cell
    // and released there
    altDrag(slot, cell,
            {u"mousemove"_s, QString::number(from.x()), QString::number(from.y()), u"click"_s,
             u"1"_s});
    // THEN it is placed
    QTRY_VERIFY_WITH_TIMEOUT(cellShows(cell, slot), 5000);
}

QImage TestEndToEnd::gamesTooltip() const
{
    // The game's windows in sight: its main window and, while one shows, the tooltip's.
    const QString main = xdotool(
        {u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"Задача Квелдора"_s});
    const QStringList windows =
        xdotool({u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(m_game.processId())})
            .split(u'\n', Qt::SkipEmptyParts);
    for (const QString &window : windows) {
        if (main.split(u'\n').contains(window))
            continue;
        const QString shell = xdotool({u"getwindowgeometry"_s, u"--shell"_s, window});
        auto value = [&shell](const QString &key) {
            return QRegularExpression(u"\\b"_s + key + u"=(\\d+)"_s).match(shell).captured(1).toInt();
        };
        return grabScreen(QRect(value(u"X"_s), value(u"Y"_s), value(u"WIDTH"_s),
                                value(u"HEIGHT"_s)));
    }
    return {};
}

QString TestEndToEnd::tooltipText(const QImage &shown)
{
    if (m_tooltips.isEmpty()) {
        // Both processes draw tooltips with Qt's defaults on the same X server and fonts.
        QList<QString> texts;
        for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
            texts << itemText(slot);
        texts << u"Чайник"_s; // a text no item has: a stand-in for "none of them"
        // Qt's tooltip is the application's one visible window of the tooltip type (found by
        // that type, with no name or class of Qt's own).
        for (const QString &text : texts) {
            QToolTip::showText(QPoint(1000, 900), text);
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->windowType() == Qt::ToolTip && window->isVisible())
                    m_tooltips.insert(text, window->grab().toImage());
            }
            QToolTip::hideText();
        }
        if (m_tooltips.size() != texts.size()) {
            const QByteArray message =
                u"the test's own tooltips: %1 of %2 found as a visible window of type Qt::ToolTip "
                u"after QToolTip::showText(), so the screen's tooltips cannot be read"_s
                    .arg(m_tooltips.size())
                    .arg(texts.size())
                    .toUtf8();
            m_tooltips.clear();
            QTest::qFail(message.constData(), __FILE__, __LINE__);
            return u"(the test's own tooltips not found)"_s;
        }
    }
    QString best;
    double bestDifference = 255;
    for (auto it = m_tooltips.cbegin(); it != m_tooltips.cend(); ++it) {
        const double d = difference(shown, it.value());
        if (d < bestDifference) {
            bestDifference = d;
            best = it.key();
        }
    }
    return bestDifference < 6 ? best : u"(unreadable)"_s;
}

QString TestEndToEnd::restOn(const QString &name)
{
    const QPoint centre = onScreen(name);
    xdotool({u"mousemove"_s, QString::number(centre.x() - 4), QString::number(centre.y()),
             u"mousemove"_s, QString::number(centre.x()), QString::number(centre.y())});
    // The tooltip's window may be mapped a moment before it is drawn: wait for words.
    QString text = u"(no tooltip)"_s;
    const bool read = QTest::qWaitFor(
        [&] {
            const QImage tooltip = gamesTooltip();
            if (!tooltip.isNull())
                text = tooltipText(tooltip);
            return !tooltip.isNull() && text != u"(unreadable)";
        },
        10000);
    Q_UNUSED(read) // what was seen last, or that nothing was, is the answer either way
    return text;
}

void TestEndToEnd::pressThatPlacesNothingLeavesNothingBehind_data()
{
    QTest::addColumn<int>("pressedCell"); // the pressed item is the one that belongs here
    QTest::addColumn<int>("restedCell");  // the item the pointer then rests on belongs here
    QTest::addColumn<QPoint>("move");     // from the press, before the button comes up
    QTest::newRow("Alt+click") << 30 << 40 << QPoint(0, 0);
    QTest::newRow("Alt press moved 4 px") << 31 << 41 << QPoint(4, 4);
    QTest::newRow("drag let go over the palette") << 32 << 42 << QPoint(0, 60);
}

void TestEndToEnd::pressThatPlacesNothingLeavesNothingBehind()
{
    QFETCH(int, pressedCell);
    QFETCH(int, restedCell);
    QFETCH(QPoint, move);
    auto itemName = [](int cell) {
        return QStringLiteral("Image%1").arg(slotOfText(oracle::solution()[cell - kFirstCell]), 2,
                                             10, QLatin1Char('0'));
    };
    const QPoint pressed = onScreen(itemName(pressedCell));
    const QString restedText = oracle::solution()[restedCell - kFirstCell];
    auto at = [](QPoint p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };

    // GIVEN an Alt press on an item that ends without a placement
    xdotool(QStringList{u"keydown"_s, u"alt"_s, u"mousemove"_s} + at(pressed) +
            QStringList{u"mousedown"_s, u"1"_s, u"mousemove"_s} + at(pressed + move / 2) +
            QStringList{u"mousemove"_s} + at(pressed + move) +
            QStringList{u"mouseup"_s, u"1"_s, u"keyup"_s, u"alt"_s});
    // WHEN the pointer comes to rest on another item
    // THEN the tooltip that shows names that item
    const QString shown = restOn(itemName(restedCell));
    QVERIFY2(shown == restedText,
             qPrintable(u"the tooltip reads «%1», not «%2»"_s.arg(shown, restedText)));
    // and a press there takes that item: an Alt-drag places it
    altDrag(slotOfText(restedText), restedCell);
    QTRY_VERIFY_WITH_TIMEOUT(cellShows(restedCell, slotOfText(restedText)), 10000);
}

void TestEndToEnd::correctSolveByRealAltDrags()
{
    // An item the tests before placed is gone from the palette: its drag finds nothing to take.
    for (int cell = kFirstCell; cell <= kLastCell; ++cell)
        altDrag(slotOfText(oracle::solution()[cell - kFirstCell]), cell);

    // Each cell shows its item's picture: read off the screen once the game has caught up.
    auto cellsShowTheirItems = [this] {
        for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
            if (!cellShows(cell, slotOfText(oracle::solution()[cell - kFirstCell])))
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(cellsShowTheirItems(), 10000);

    // The palette is empty; the verdict line reads as "ОТВЕТ ВЕРНЫЙ!", not "ОТВЕТ НЕВЕРНЫЙ!",
    // and no photograph is shown.
    // (The bottom row of the palette is checked above the two result lines that now cover it.)
    const int resultLinesTop = screenRect(u"lblErrors"_s).top();
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        QRect item = screenRect(QStringLiteral("Image%1").arg(slot, 2, 10, QLatin1Char('0')));
        item.setBottom(qMin(item.bottom(), resultLinesTop - 1));
        QVERIFY2(uniform(grabScreen(item)), qPrintable(itemText(slot)));
    }
    auto *answer = m_reference->findChild<QLabel *>(u"lblAnswer"_s);
    const QColor maroon(128, 0, 0);
    answer->setText(verdictLine(Verdict::Right));
    const int rightWidth = inkWidth(answer->grab().toImage(), maroon);
    answer->setText(verdictLine(Verdict::Wrong));
    const int wrongWidth = inkWidth(answer->grab().toImage(), maroon);
    const int shownWidth = inkWidth(grabScreen(screenRect(u"lblAnswer"_s)), maroon);
    QVERIFY2(qAbs(shownWidth - rightWidth) <= 2,
             qPrintable(u"verdict %1 px wide, \"ОТВЕТ ВЕРНЫЙ!\" %2, \"ОТВЕТ НЕВЕРНЫЙ!\" %3"_s
                            .arg(shownWidth)
                            .arg(rightWidth)
                            .arg(wrongWidth)));
    QVERIFY(inkWidth(grabScreen(screenRect(u"lblErrors"_s)), maroon) > 0); // the score line
    QVERIFY(uniform(grabScreen(screenRect(u"imgKveldor"_s))));

    // "Закрыть" ends the game.
    const QPoint close = onScreen(u"btnClose"_s);
    xdotool({u"mousemove"_s, QString::number(close.x()), QString::number(close.y()), u"click"_s,
             u"1"_s});
    QVERIFY(m_game.waitForFinished(10000));
    QCOMPARE(m_game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_game.exitCode(), 0);
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"

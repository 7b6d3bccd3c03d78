// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows program under Wine, in a real X server: its window, games won and lost by real
// Alt-drags and a game by keys made by xdotool, the result read off the screen, and the exit
// after «Закрыть». This test is a Linux program: where to point is read from a copy of the
// window built here (not shown), which has the same layout; the Windows program is started
// unchanged through `wine` and knows nothing of the test.
//
// Environment: KVELDOR_WINE_PROGRAM, the .exe; WINEPREFIX as Wine wants it; and optionally
// KVELDOR_SCREENSHOTS, a folder for PNG screenshots of both pages and of a verdict.
#include "attemptstate.h"
#include "catalogue.h"
#include "oracle.h"
#include "pictures.h"
#include "screenpixels.h"
#include "statuslines.h"
#include "uKveldor.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace kveldor;
using namespace Qt::Literals::StringLiterals;
using namespace kveldor::screen;

namespace {

// Runs `program` with `arguments`; returns its standard output.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(15000) || tool.exitCode() != 0)
        qWarning() << program << arguments << "failed:" << tool.readAllStandardError();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QString xdotool(const QStringList &arguments)
{
    return run(u"xdotool"_s, arguments);
}

QString slotName(int slot)
{
    return QStringLiteral("Image%1").arg(slot, 2, 10, QLatin1Char('0'));
}

// Ends the Wine session (its server and the programs it runs): Wine 10 takes the screen's dots
// per inch from the registry when a session starts, so a changed scale needs a new one.
void endWineSession()
{
    QProcess::execute(u"wineserver"_s, {u"-k"_s});
    QProcess::execute(u"wineserver"_s, {u"-w"_s});
}

// The palette slot of the item that belongs on `cell`, by the tests' own solution of the clues.
int rightSlot(int cell)
{
    return slotOfText(oracle::solution()[cell - kFirstCell]);
}

} // namespace

Q_DECLARE_METATYPE(kveldor::Verdict)

class TestWine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void windowHasTitleSizePlaceAndCloseBoxAlone();
    void gameByAltDrag_data();
    void gameByAltDrag();
    void gameByKeyboard();
    void picturesAtDoubleScale();

private:
    // Starts the program on a screen of `scale` times 96 dots per inch and waits for its first
    // frame on the screen.
    void startGame(int scale = 1);
    // Clicks «Закрыть» on the solution page and checks that the program ends with status 0.
    void closeByButton();
    void openSolutionPageByItsTab();
    // Whether the solution page's first item shows near its place; sets m_pageShift.
    bool solutionPicturesFound();
    QRect screenRect(const QString &name) const;
    QPoint onScreen(const QString &name) const { return screenRect(name).center(); }
    QImage grabScreen(const QRect &rect) const;
    // The verdict read off the screen: which of the two lines the shown one is as wide as.
    Verdict shownVerdict() const;
    // Saves the window's client area as `name`.png when KVELDOR_SCREENSHOTS names a folder.
    void screenshot(const QString &name) const;

    AttemptState m_referenceState;
    std::unique_ptr<TfKveldor> m_reference;
    QString m_program;
    std::unique_ptr<QProcess> m_game;
    QString m_window;
    QRect m_client;
    QPoint m_pageShift; // where the pages' contents are, relative to the Linux copy's
    QPoint m_conditionsShift; // the same, for the conditions page
    int m_scale = 1;          // screen pixels per pixel of the Linux copy
};

void TestWine::initTestCase()
{
    m_program = qEnvironmentVariable("KVELDOR_WINE_PROGRAM");
    if (m_program.isEmpty())
        QSKIP("KVELDOR_WINE_PROGRAM does not name the Windows program");
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs a real X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
    m_reference = std::make_unique<TfKveldor>(m_referenceState);
    m_reference->setAttribute(Qt::WA_DontShowOnScreen);
    m_reference->show();
    m_reference->findChild<QTabWidget *>(u"PageControl1"_s)->setCurrentIndex(1);
}

void TestWine::cleanup()
{
    if (m_game && m_game->state() != QProcess::NotRunning) {
        m_game->kill();
        m_game->waitForFinished();
    }
    m_game.reset();
    if (m_scale != 1 && m_program.endsWith(u".exe"_s, Qt::CaseInsensitive)) {
        run(u"wine"_s, {u"reg"_s, u"delete"_s, u"HKCU\\Control Panel\\Desktop"_s, u"/v"_s,
                        u"LogPixels"_s, u"/f"_s});
        endWineSession();
    }
    m_scale = 1;
}

void TestWine::startGame(int scale)
{
    m_scale = scale;
    m_game = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QT_QPA_PLATFORM"_s); // this test's own choice, not the program's
    // A sharper screen: under Wine, the dots per inch Windows reports (what Windows' display
    // scaling sets); for the Linux build, Qt's own scale factor.
    if (scale != 1) {
        if (m_program.endsWith(u".exe"_s, Qt::CaseInsensitive)) {
            run(u"wine"_s, {u"reg"_s, u"add"_s, u"HKCU\\Control Panel\\Desktop"_s, u"/v"_s,
                            u"LogPixels"_s, u"/t"_s, u"REG_DWORD"_s, u"/d"_s,
                            QString::number(96 * scale), u"/f"_s});
            endWineSession();
        } else {
            environment.insert(u"QT_SCALE_FACTOR"_s, QString::number(scale));
        }
    }
    m_game->setProcessEnvironment(environment);
    m_game->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A Windows program goes through Wine; any other is started as it is, which lets this
    // test's own steps be tried on the Linux build.
    if (m_program.endsWith(u".exe"_s, Qt::CaseInsensitive))
        m_game->start(u"wine"_s, {m_program});
    else
        m_game->start(m_program, {});
    QVERIFY(m_game->waitForStarted());

    m_window = xdotool({u"search"_s, u"--sync"_s, u"--onlyvisible"_s, u"--name"_s,
                        u"^Задача Квелдора$"_s})
                   .section(u'\n', 0, 0);
    QVERIFY2(!m_window.isEmpty(), "the program's window did not appear");
    auto client = [this] {
        const QString shell = xdotool({u"getwindowgeometry"_s, u"--shell"_s, m_window});
        auto field = [&shell](const QString &name) {
            return QRegularExpression(u"^%1=(\\d+)$"_s.arg(name), QRegularExpression::MultilineOption)
                .match(shell)
                .captured(1)
                .toInt();
        };
        return QRect(field(u"X"_s), field(u"Y"_s), field(u"WIDTH"_s), field(u"HEIGHT"_s));
    };
    // Its place is read once it has the size the screen's scale gives: a window can show before
    // the program has fitted it to the scale.
    const QSize scaled = m_reference->size() * m_scale;
    QTRY_VERIFY2_WITH_TIMEOUT((m_client = client()).size() == scaled,
                              qPrintable(u"the window is %1 × %2, not %3 × %4"_s.arg(
                                  QString::number(m_client.width()), QString::number(m_client.height()),
                                  QString::number(scaled.width()), QString::number(scaled.height()))),
                              30000);
    // The first frame is on the screen once the portrait shows. The Windows style's tab bar is
    // not as tall as the Linux one the copy is laid out with: the pages' contents are found by
    // the portrait, a few pixels from where the copy has them.
    auto portraitFound = [this] {
        const QRect designed = screenRect(u"Image1"_s).adjusted(0, 0, -m_scale, 0);
        for (int dy = -8 * m_scale; dy <= 8 * m_scale; ++dy) {
            for (int dx = -4 * m_scale; dx <= 4 * m_scale; ++dx) {
                if (difference(grabScreen(designed.translated(dx, dy)),
                               pictures::portrait(m_scale).copy(QRect({}, designed.size()))) < 6) {
                    m_pageShift = QPoint(dx, dy);
                    return true;
                }
            }
        }
        return false;
    };
    m_pageShift = {};
    QTRY_VERIFY_WITH_TIMEOUT(portraitFound(), 30000);
    m_conditionsShift = m_pageShift;
    qInfo("page contents %d, %d pixels from the Linux layout", m_pageShift.x(), m_pageShift.y());
}

void TestWine::closeByButton()
{
    const QPoint close = onScreen(u"btnClose"_s);
    xdotool({u"mousemove"_s, QString::number(close.x()), QString::number(close.y()), u"click"_s,
             u"1"_s});
    QVERIFY(m_game->waitForFinished(15000));
    QCOMPARE(m_game->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_game->exitCode(), 0);
}

void TestWine::openSolutionPageByItsTab()
{
    auto *tabs = m_reference->findChild<QTabWidget *>(u"PageControl1"_s)->tabBar();
    const QPoint tab =
        m_client.topLeft() + tabs->mapTo(m_reference.get(), tabs->tabRect(1).center());
    xdotool({u"mousemove"_s, QString::number(tab.x()), QString::number(tab.y()), u"click"_s,
             u"1"_s});
    QTRY_VERIFY_WITH_TIMEOUT(solutionPicturesFound(), 20000);
    qInfo("solution page's pictures %d, %d pixels from the Linux layout", m_pageShift.x(),
          m_pageShift.y());
}

bool TestWine::solutionPicturesFound()
{
    // The pictures sit inside group boxes, whose frames the Windows style draws a few pixels
    // off Fusion's: they are found by the first item, near the conditions page's offset.
    const QPoint pageShift = m_conditionsShift;
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
            m_pageShift = pageShift + QPoint(dx, dy);
            if (difference(grabScreen(screenRect(u"Image01"_s)), pictures::item(1)) < 6)
                return true;
        }
    }
    m_pageShift = pageShift;
    return false;
}

QRect TestWine::screenRect(const QString &name) const
{
    QWidget *widget = m_reference->findChild<QWidget *>(name);
    Q_ASSERT(widget);
    return QRect(m_client.topLeft() + m_pageShift +
                     m_scale * widget->mapTo(m_reference.get(), QPoint(0, 0)),
                 m_scale * widget->size());
}

QImage TestWine::grabScreen(const QRect &rect) const
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
        .toImage();
}

Verdict TestWine::shownVerdict() const
{
    auto *answer = m_reference->findChild<QLabel *>(u"lblAnswer"_s);
    const QColor maroon(128, 0, 0);
    const int shown = inkWidth(grabScreen(screenRect(u"lblAnswer"_s)), maroon);
    if (shown == 0)
        return Verdict::None;
    answer->setText(verdictLine(Verdict::Right));
    const int right = inkWidth(answer->grab().toImage(), maroon);
    answer->setText(verdictLine(Verdict::Wrong));
    const int wrong = inkWidth(answer->grab().toImage(), maroon);
    qInfo("verdict line %d px wide; here «ОТВЕТ ВЕРНЫЙ!» is %d, «ОТВЕТ НЕВЕРНЫЙ!» %d", shown,
          right, wrong);
    return qAbs(shown - right) < qAbs(shown - wrong) ? Verdict::Right : Verdict::Wrong;
}

void TestWine::screenshot(const QString &name) const
{
    const QString folder = qEnvironmentVariable("KVELDOR_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(grabScreen(m_client).save(folder + u'/' + name + u".png"_s));
}

void TestWine::windowHasTitleSizePlaceAndCloseBoxAlone()
{
    startGame();
    QCOMPARE(xdotool({u"getwindowname"_s, m_window}), u"Задача Квелдора"_s);
    QCOMPARE(m_client.size(), QSize(862, 572));
    // The frame's top-left corner stands at (71, 32): the client area lies inside it, below the
    // title bar. Wine draws no frame without a window manager, but places the client area as
    // Windows would. Qt takes Wine for Windows 10, whose resize borders are invisible, and moves
    // the window left by their width so that the visible edge meets x = 71; Wine draws its frame
    // whole, so the client area may begin up to that width (at most 8 pixels) left of 71.
    qInfo("client area at (%d, %d)", m_client.x(), m_client.y());
    QVERIFY(m_client.x() >= 71 - 8 && m_client.x() <= 71 + 12);
    QVERIFY(m_client.y() > 32 && m_client.y() <= 32 + 60);
    // What the window offers a window manager (Motif hints, which Wine sets from the window's
    // style): moving and closing; no resizing, minimizing or maximizing, and equal size limits.
    const QString hints =
        run(u"xprop"_s, {u"-id"_s, m_window, u"_MOTIF_WM_HINTS"_s, u"WM_NORMAL_HINTS"_s});
    qInfo("%s", qPrintable(hints));
    const QString motif = hints.section(u'\n', 0, 0);
    const QStringList fields = motif.section(u'=', 1).split(u',', Qt::SkipEmptyParts);
    QVERIFY2(fields.size() >= 2, qPrintable(hints));
    const uint functions = fields.at(1).trimmed().toUInt(nullptr, 0);
    enum : uint { Resize = 2, Move = 4, Minimize = 8, Maximize = 16, Close = 32 };
    QVERIFY(functions & Move);
    QVERIFY(functions & Close);
    QVERIFY2(!(functions & (Resize | Minimize | Maximize)), qPrintable(hints));
    QVERIFY2(hints.contains(u"minimum size: 862 by 572"_s), qPrintable(hints));
    QVERIFY2(hints.contains(u"maximum size: 862 by 572"_s), qPrintable(hints));
    screenshot(u"wine-conditions-page"_s);
    openSolutionPageByItsTab();
    screenshot(u"wine-solution-page"_s);
    closeByButton();
}

void TestWine::gameByAltDrag_data()
{
    QTest::addColumn<int>("swapped"); // a cell whose item trades places with the next cell's
    QTest::addColumn<Verdict>("verdict");
    QTest::newRow("every picture on its cell: won") << 0 << Verdict::Right;
    QTest::newRow("two pictures swapped: lost") << 31 << Verdict::Wrong;
}

void TestWine::gameByAltDrag()
{
    QFETCH(int, swapped);
    QFETCH(Verdict, verdict);
    startGame();
    openSolutionPageByItsTab();

    QHash<int, int> slotOn; // cell -> slot
    for (int cell = kFirstCell; cell <= kLastCell; ++cell)
        slotOn[cell] = rightSlot(cell);
    if (swapped)
        std::swap(slotOn[swapped], slotOn[swapped + 1]);
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        const QPoint from = onScreen(slotName(slotOn[cell]));
        const QPoint to = onScreen(QStringLiteral("Image%1").arg(cell));
        xdotool({u"keydown"_s, u"alt"_s, u"mousemove"_s, QString::number(from.x()),
                 QString::number(from.y()), u"mousedown"_s, u"1"_s, u"mousemove"_s,
                 QString::number(from.x() + 8), QString::number(from.y()), u"mousemove"_s,
                 QString::number(to.x()), QString::number(to.y()), u"mouseup"_s, u"1"_s,
                 u"keyup"_s, u"alt"_s});
    }
    auto cellsShowTheirItems = [&] {
        for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
            const QImage shown = grabScreen(screenRect(QStringLiteral("Image%1").arg(cell)));
            if (difference(shown, pictures::item(slotOn[cell])) > 6)
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(cellsShowTheirItems(), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(shownVerdict(), verdict, 5000);
    QVERIFY(inkWidth(grabScreen(screenRect(u"lblErrors"_s)), QColor(128, 0, 0)) > 0);
    // The wrong answer shows the grimace; the right one, nothing there.
    QCOMPARE(uniform(grabScreen(screenRect(u"imgKveldor"_s))), verdict == Verdict::Right);
    if (verdict == Verdict::Right)
        screenshot(u"wine-verdict"_s);
    closeByButton();
}

void TestWine::gameByKeyboard()
{
    startGame();
    // The keys go to the window with the input focus (no window manager gives it here). The
    // page turns by Ctrl+Tab; Tab then enters the palette at its first item.
    xdotool({u"windowfocus"_s, u"--sync"_s, m_window});
    // (Ctrl must be down a moment before Tab for the program to see it held.)
    xdotool({u"key"_s, u"--delay"_s, u"100"_s, u"ctrl+Tab"_s});
    QTRY_VERIFY_WITH_TIMEOUT(solutionPicturesFound(), 20000);
    xdotool({u"key"_s, u"Tab"_s});
    // Items in palette order: the palette always hands over its first item still there. The
    // board keeps its focused cell between visits; the arrows walk from there.
    int boardIndex = 0;
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        int cell = kFirstCell;
        while (rightSlot(cell) != slot)
            ++cell;
        const int target = cell - kFirstCell;
        QStringList keys{u"space"_s, u"Tab"_s};
        for (int r = boardIndex / 5; r != target / 5; r += r < target / 5 ? 1 : -1)
            keys << (r < target / 5 ? u"Down"_s : u"Up"_s);
        for (int c = boardIndex % 5; c != target % 5; c += c < target % 5 ? 1 : -1)
            keys << (c < target % 5 ? u"Right"_s : u"Left"_s);
        keys << u"space"_s;
        // Back to the palette; after the last, on to «Закрыть», so that no cell shows the
        // focus frame over its picture.
        keys << (slot < kLastSlot ? u"shift+Tab"_s : u"Tab"_s);
        boardIndex = target;
        xdotool(QStringList{u"key"_s, u"--delay"_s, u"100"_s} + keys);
    }
    auto cellsShowTheirItems = [&] {
        for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
            const QImage shown = grabScreen(screenRect(QStringLiteral("Image%1").arg(cell)));
            if (difference(shown, pictures::item(rightSlot(cell))) > 6)
                return false;
        }
        return true;
    };
    if (!QTest::qWaitFor(cellsShowTheirItems, 15000))
        screenshot(u"wine-keyboard-failed"_s);
    QVERIFY(cellsShowTheirItems());
    QTRY_COMPARE_WITH_TIMEOUT(shownVerdict(), Verdict::Right, 5000);
    closeByButton();
}

void TestWine::picturesAtDoubleScale()
{
    // At 200 % the window is twice as large and shows the pictures drawn at twice the pixels,
    // not the ordinary ones enlarged. Each is sought near the portrait's place, as the best fit
    // over a few pixels' shift, once the window has settled at its scale.
    startGame(2);
    QCOMPARE(m_client.size(), QSize(2 * 862, 2 * 572));
    const QRect place = screenRect(u"Image1"_s).adjusted(0, 0, -2, 0);
    const QImage sharp = pictures::portrait(2).copy(QRect({}, place.size()));
    const QImage enlarged =
        pictures::portrait(1)
            .copy(QRect({}, place.size() / 2))
            .scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    constexpr int reach = 12;
    auto bestFit = [&](const QImage &wanted) {
        const QImage around = grabScreen(place.adjusted(-reach, -reach, reach, reach));
        double best = 255;
        for (int dy = 0; dy <= 2 * reach; ++dy)
            for (int dx = 0; dx <= 2 * reach; ++dx)
                best = qMin(best, difference(around.copy(QRect({dx, dy}, place.size())), wanted));
        return best;
    };
    QTRY_VERIFY_WITH_TIMEOUT(bestFit(sharp) < 3, 10000);
    const double sharpFit = bestFit(sharp), enlargedFit = bestFit(enlarged);
    qInfo("portrait %.2f from the 2x picture, %.2f from the 1x one enlarged", sharpFit,
          enlargedFit);
    QVERIFY(sharpFit < enlargedFit / 2);
    screenshot(u"wine-conditions-page-2x"_s);
    closeByButton();
}

QTEST_MAIN(TestWine)
#include "tst_wine.moc"

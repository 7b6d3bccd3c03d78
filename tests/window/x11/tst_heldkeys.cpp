// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Keys held down on a real X server that repeats them, as a player's X server does: the window
// runs in this process, so that the test sees every repeat the X server sends it, and xdotool
// holds the key (the X server itself makes the repeats, Qt's xcb platform marks them). A digit,
// Space or Enter acts once however long it is held; an arrow walks on.
//
// The X server of this test repeats keys after 250 ms, 30 times a second; the other X11 suites'
// servers repeat none. Each hold lasts until the window has seen several repeats, then the key
// comes up, and the checks wait until the window has handled its release.
#include "../windowfixture.h"

#include "announcer.h"
#include "catalogue.h"
#include "statuslines.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QtTest>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
// Xlib's names of key events would hide Qt's.
#undef KeyPress
#undef KeyRelease

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// Runs xdotool with `arguments`.
bool xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(u"xdotool"_s, arguments);
    const bool done = tool.waitForFinished(15000) && tool.exitCode() == 0;
    if (!done)
        qWarning() << "xdotool" << arguments << "failed:" << tool.readAllStandardError();
    return done;
}

// Counts the X server's repeats of key `key` that reach the focused widget, and sees its
// release come.
class KeyWatch : public QObject
{
public:
    explicit KeyWatch(Qt::Key key) : m_key(key) { qApp->installEventFilter(this); }
    int repeats = 0;
    bool released = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A key goes to the window's QWindow first, then to the focused widget: counted there.
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
            watched == QApplication::focusWidget()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == m_key && key->isAutoRepeat() && event->type() == QEvent::KeyPress)
                ++repeats;
            if (key->key() == m_key && !key->isAutoRepeat() &&
                event->type() == QEvent::KeyRelease)
                released = true;
        }
        return false;
    }

private:
    Qt::Key m_key;
};

} // namespace

class TestHeldKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void heldKeyActsOnce_data();
    void heldKeyActsOnce();
    void heldArrowWalksOn();

private:
    // Holds `name` (xdotool's name of the key Qt calls `key`) on the focused picture until the
    // window has seen at least `repeats` of its repeats, then lets it go and waits until the
    // window has handled everything the key brought; returns the repeats seen.
    int hold(const QString &name, Qt::Key key, int repeats);
    static void activate(WindowFixture &f);

    Display *m_display = nullptr;
};

void TestHeldKeys::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs a real X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Key repeat on, with a short delay and a fast rate, for this test's own X server, as
    // `xset r on; xset r rate 250 30` sets it.
    m_display = XOpenDisplay(nullptr);
    QVERIFY(m_display);
    XAutoRepeatOn(m_display);
    QVERIFY(XkbSetAutoRepeatRate(m_display, XkbUseCoreKbd, 250, 1000 / 30));
    XSync(m_display, False);
    unsigned delay = 0, interval = 0;
    QVERIFY(XkbGetAutoRepeatRate(m_display, XkbUseCoreKbd, &delay, &interval));
    QCOMPARE(delay, 250u);
    XKeyboardState keyboard;
    XGetKeyboardControl(m_display, &keyboard);
    QCOMPARE(keyboard.global_auto_repeat, AutoRepeatModeOn);
}

void TestHeldKeys::cleanupTestCase()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void TestHeldKeys::activate(WindowFixture &f)
{
    // With no window manager, Qt hands the X server's input focus to the window itself.
    QTRY_VERIFY_WITH_TIMEOUT(f.window->isActiveWindow(), 20000);
}

int TestHeldKeys::hold(const QString &name, Qt::Key key, int repeats)
{
    KeyWatch watch(key);
    if (!xdotool({u"keydown"_s, name}))
        return 0;
    const bool repeated = QTest::qWaitFor([&] { return watch.repeats >= repeats; }, 20000);
    xdotool({u"keyup"_s, name});
    if (!repeated)
        return watch.repeats;
    // The release comes after every repeat; then whatever the key's moves left for the event
    // loop (the announcer's words) is done before a task queued after it.
    if (!QTest::qWaitFor([&] { return watch.released; }, 20000))
        return 0;
    bool drained = false;
    QTimer::singleShot(0, qApp, [&drained] { drained = true; });
    return QTest::qWaitFor([&drained] { return drained; }, 20000) ? watch.repeats : 0;
}

void TestHeldKeys::heldKeyActsOnce_data()
{
    QTest::addColumn<QString>("picked"); // the item picked by Space first, empty for none
    QTest::addColumn<QString>("on");     // the picture the key is held on
    QTest::addColumn<QString>("name");   // xdotool's name of the key
    QTest::addColumn<int>("key");        // Qt's
    QTest::addColumn<int>("cell");       // where the one placement goes, 0: none
    QTest::addColumn<int>("slot");       // of which item
    QTest::addColumn<int>("inHand");     // after the hold
    QTest::addColumn<QString>("focus");  // after the hold
    QTest::addColumn<QString>("said");   // the last words a reader was given

    QTest::newRow("«1» on «Белый дом»: house 1 of its row, the focus on to the next")
        << QString() << u"Image01"_s << u"1"_s << int(Qt::Key_1) << 26 << 1 << 0 << u"Image02"_s
        << u"Дом 1: Белый дом."_s;
    QTest::newRow("Space on «Голубой дом»: one pick, nothing put back")
        << QString() << u"Image02"_s << u"space"_s << int(Qt::Key_Space) << 0 << 0 << 2
        << u"Image02"_s << u"Взята картинка Голубой дом."_s;
    QTest::newRow("Enter on a cell, «Голубой дом» in hand: one placement, no cue after it")
        << u"Image02"_s << u"Image26"_s << u"Return"_s << int(Qt::Key_Return) << 26 << 2 << 0
        << u"Image26"_s << u"Дом 1: Голубой дом."_s;
}

void TestHeldKeys::heldKeyActsOnce()
{
    QFETCH(QString, picked);
    QFETCH(QString, on);
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(int, cell);
    QFETCH(int, slot);
    QFETCH(int, inHand);
    QFETCH(QString, focus);
    QFETCH(QString, said);
    WindowFixture f;
    activate(f);
    if (!picked.isEmpty()) {
        f.find(picked)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(f.window->windowHandle(), Qt::Key_Space);
        QTRY_VERIFY(f.window->hand().holds());
    }
    f.find(on)->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), f.find(on));
    const QString verdictBefore = f.text(u"lblAnswer"_s);
    const QString scoreBefore = f.text(u"lblErrors"_s);

    const int repeats = hold(name, Qt::Key(key), 3);
    QVERIFY2(repeats >= 3, qPrintable(u"%1 repeats seen"_s.arg(repeats)));

    // One placement at most, on its cell; every other cell blank, every other item in the
    // palette.
    QCOMPARE(f.state.PlaceCount(), cell ? 1 : 0);
    for (int c = kFirstCell; c <= kLastCell; ++c)
        QCOMPARE(f.state.ItemOn(c), c == cell ? slot : 0);
    for (int s = kFirstSlot; s <= kLastSlot; ++s)
        QCOMPARE(f.state.IsPlaced(s), s == slot && cell != 0);
    QCOMPARE(f.window->hand().item(), inHand);
    QCOMPARE(QApplication::focusWidget(), f.find(focus));
    // The score is that of the one placement, and no verdict comes.
    QCOMPARE(f.state.Score(), cell ? -1 : 0); // neither item belongs in house 1
    QCOMPARE(f.text(u"lblErrors"_s), cell ? scoreLine(-1) : scoreBefore);
    QCOMPARE(f.text(u"lblAnswer"_s), verdictBefore);
    // The press's words were the last: no repeat said anything after them.
    QCOMPARE(Announcer::of(f.window.get())->lastMessage(), said);
}

void TestHeldKeys::heldArrowWalksOn()
{
    WindowFixture f;
    activate(f);
    f.item(1)->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), f.item(1));
    // The press and at least three repeats: four steps, to the row's end.
    const int repeats = hold(u"Right"_s, Qt::Key_Right, 3);
    QVERIFY2(repeats >= 3, qPrintable(u"%1 repeats seen"_s.arg(repeats)));
    QCOMPARE(QApplication::focusWidget(), f.item(5));
    QCOMPARE(f.window->hand().focus(), (Place{Group::Palette, 4}));
    QCOMPARE(f.state.PlaceCount(), 0);
}

QTEST_MAIN(TestHeldKeys)
#include "tst_heldkeys.moc"

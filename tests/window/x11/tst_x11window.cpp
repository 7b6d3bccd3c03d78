// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The built game's window as an X server without a window manager sees it: its title, its place
// and size limits, and its close box. The game is started unchanged; the test reads and sends
// only what a window manager would, through its own Xlib connection.
#include <QGuiApplication>
#include <QProcess>
#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <clocale>

using namespace Qt::Literals::StringLiterals;

namespace {

// A window property of 8-bit items, with its type, as the X server holds it.
struct TextProperty
{
    QByteArray type; // the name of the property's type atom, empty when there is no property
    QByteArray bytes;
};

// The game run as a program of its own, ended by the test if it is still running at the end.
struct Game
{
    QProcess process;
    explicit Game(const QString &locale)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"QT_QPA_PLATFORM"_s); // the game finds the X server by itself
        environment.remove(u"LANG"_s);
        environment.remove(u"LC_CTYPE"_s);
        environment.insert(u"LC_ALL"_s, locale);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(KVELDOR_PROGRAM), {});
    }
    ~Game()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
};

} // namespace

class TestX11Window : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void titleIsTheGamesNameAlone_data();
    void titleIsTheGamesNameAlone();
    void iconNameIsTheProgramsTitle();
    void opensAtItsDesignedPlaceAndCannotBeResized();
    void closeBoxEndsTheProgram();

private:
    Atom atom(const char *name) const { return XInternAtom(m_display, name, False); }
    // The mapped top-level window whose _NET_WM_PID is `pid`, or None.
    Window windowOf(qint64 pid) const;
    // Waits for `game`'s window to be on the screen.
    Window waitForWindow(Game &game) const;
    TextProperty textProperty(Window window, const char *name) const;
    QList<long> longProperty(Window window, const char *name) const;

    Display *m_display = nullptr;
};

void TestX11Window::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs a real X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
    // Compound text decodes the same whatever locale the test itself was started in.
    QVERIFY(std::setlocale(LC_CTYPE, "C.UTF-8"));
    m_display = XOpenDisplay(nullptr);
    QVERIFY(m_display);
}

void TestX11Window::cleanupTestCase()
{
    if (m_display)
        XCloseDisplay(m_display);
}

Window TestX11Window::windowOf(qint64 pid) const
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return None;
    Window found = None;
    for (unsigned i = 0; i < count && found == None; ++i) {
        const QList<long> owner = longProperty(children[i], "_NET_WM_PID");
        XWindowAttributes attributes;
        if (owner.size() == 1 && owner.first() == pid &&
            XGetWindowAttributes(m_display, children[i], &attributes) &&
            attributes.map_state == IsViewable)
            found = children[i];
    }
    XFree(children);
    return found;
}

Window TestX11Window::waitForWindow(Game &game) const
{
    if (!game.process.waitForStarted())
        return None;
    Window window = None;
    if (!QTest::qWaitFor([&] { return (window = windowOf(game.process.processId())) != None; },
                         20000))
        return None;
    return window;
}

TextProperty TestX11Window::textProperty(Window window, const char *name) const
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char *data = nullptr;
    TextProperty result;
    if (XGetWindowProperty(m_display, window, atom(name), 0, 4096, False, AnyPropertyType, &type,
                           &format, &items, &remaining, &data) == Success &&
        type != None && format == 8) {
        char *typeName = XGetAtomName(m_display, type);
        result.type = typeName;
        XFree(typeName);
        result.bytes = QByteArray(reinterpret_cast<const char *>(data), int(items));
    }
    if (data)
        XFree(data);
    return result;
}

QList<long> TestX11Window::longProperty(Window window, const char *name) const
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char *data = nullptr;
    QList<long> result;
    if (XGetWindowProperty(m_display, window, atom(name), 0, 64, False, AnyPropertyType, &type,
                           &format, &items, &remaining, &data) == Success &&
        format == 32) {
        // Xlib hands 32-bit items over as longs.
        const long *values = reinterpret_cast<const long *>(data);
        result = QList<long>(values, values + items);
    }
    if (data)
        XFree(data);
    return result;
}

void TestX11Window::titleIsTheGamesNameAlone_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << u"C"_s;
    QTest::newRow("C.UTF-8") << u"C.UTF-8"_s;
    QTest::newRow("ru_RU.UTF-8") << u"ru_RU.UTF-8"_s;
}

void TestX11Window::titleIsTheGamesNameAlone()
{
    QFETCH(QString, locale);
    Game game(locale);
    const Window window = waitForWindow(game);
    QVERIFY2(window != None, "the game's window did not appear");

    // Title bars and task bars read _NET_WM_NAME.
    const TextProperty netName = textProperty(window, "_NET_WM_NAME");
    QCOMPARE(netName.type, "UTF8_STRING");
    QCOMPARE(QString::fromUtf8(netName.bytes), u"Задача Квелдора"_s);

    // Older window managers read WM_NAME, in any of the ICCCM text encodings.
    XTextProperty wmName;
    QVERIFY(XGetWMName(m_display, window, &wmName));
    char **list = nullptr;
    int count = 0;
    const int unconverted = Xutf8TextPropertyToTextList(m_display, &wmName, &list, &count);
    const QByteArray encoding = textProperty(window, "WM_NAME").type;
    const QString title = count == 1 ? QString::fromUtf8(list[0]) : QString();
    if (list)
        XFreeStringList(list);
    XFree(wmName.value);
    QCOMPARE(unconverted, int(Success));
    QVERIFY2(title == u"Задача Квелдора"_s,
             qPrintable(u"WM_NAME (%1) reads «%2»"_s.arg(QString::fromLatin1(encoding), title)));
}

void TestX11Window::iconNameIsTheProgramsTitle()
{
    Game game(u"C.UTF-8"_s);
    const Window window = waitForWindow(game);
    QVERIFY2(window != None, "the game's window did not appear");

    // Taskbars that name a window by its icon read _NET_WM_ICON_NAME, older ones WM_ICON_NAME;
    // the title bar keeps the Russian title.
    const TextProperty netIconName = textProperty(window, "_NET_WM_ICON_NAME");
    QCOMPARE(netIconName.type, "UTF8_STRING");
    QCOMPARE(QString::fromUtf8(netIconName.bytes), u"Kveldor Puzzle"_s);
    char *iconName = nullptr;
    QVERIFY(XGetIconName(m_display, window, &iconName));
    const QByteArray wmIconName(iconName);
    XFree(iconName);
    QCOMPARE(wmIconName, "Kveldor Puzzle");
    QCOMPARE(QString::fromUtf8(textProperty(window, "_NET_WM_NAME").bytes),
             u"Задача Квелдора"_s);
}

void TestX11Window::opensAtItsDesignedPlaceAndCannotBeResized()
{
    Game game(u"C.UTF-8"_s);
    const Window window = waitForWindow(game);
    QVERIFY2(window != None, "the game's window did not appear");

    // The designed place is that of the window's outer corner. With no window manager there is
    // no frame: the window stands right on the root, its own corner at 71, 32.
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    QVERIFY(XQueryTree(m_display, window, &root, &parent, &children, &count));
    XFree(children);
    QCOMPARE(parent, root);
    int x = 0, y = 0;
    Window child = 0;
    QVERIFY(XTranslateCoordinates(m_display, window, root, 0, 0, &x, &y, &child));
    QCOMPARE(QPoint(x, y), QPoint(71, 32));
    XWindowAttributes attributes;
    QVERIFY(XGetWindowAttributes(m_display, window, &attributes));
    QCOMPARE(QSize(attributes.width, attributes.height), QSize(862, 572));

    // What a window manager is told: the place was chosen by the program for the frame's
    // north-west corner (so a manager puts its frame there, not the window inside it), and the
    // smallest and largest sizes are both the designed one.
    XSizeHints hints;
    long supplied = 0;
    QVERIFY(XGetWMNormalHints(m_display, window, &hints, &supplied));
    QVERIFY(hints.flags & (USPosition | PPosition));
    const QList<long> raw = longProperty(window, "WM_NORMAL_HINTS"); // x and y are fields 1, 2
    QVERIFY(raw.size() >= 3);
    QCOMPARE(QPoint(int(raw[1]), int(raw[2])), QPoint(71, 32));
    QVERIFY(hints.flags & PWinGravity);
    QCOMPARE(hints.win_gravity, NorthWestGravity);
    QVERIFY((hints.flags & PMinSize) && (hints.flags & PMaxSize));
    QCOMPARE(QSize(hints.min_width, hints.min_height), QSize(862, 572));
    QCOMPARE(QSize(hints.max_width, hints.max_height), QSize(862, 572));
}

void TestX11Window::closeBoxEndsTheProgram()
{
    Game game(u"C.UTF-8"_s);
    const Window window = waitForWindow(game);
    QVERIFY2(window != None, "the game's window did not appear");

    // The window asks to be told of its close box rather than be destroyed.
    const Atom deleteWindow = atom("WM_DELETE_WINDOW");
    QVERIFY(longProperty(window, "WM_PROTOCOLS").contains(long(deleteWindow)));

    // What a window manager sends when the close box is clicked.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    QVERIFY(XSendEvent(m_display, window, False, NoEventMask, &event));
    XFlush(m_display);

    QVERIFY(game.process.waitForFinished(10000));
    QCOMPARE(game.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process.exitCode(), 0);
}

QTEST_MAIN(TestX11Window)
#include "tst_x11window.moc"

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Placing items with a finger or a pen: a press and a 5-pixel move drag without Alt, a lift over
// a cell drops, everything else cancels, and the mouse events made up from them never place twice.
#include "catalogue.h"
#include "hand.h"
#include "oracle.h"
#include "windowfixture.h"

#include <QApplication>
#include <QPointingDevice>
#include <QTabletEvent>

#include <optional>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kYellowHouse = 3; // "Жёлтый дом", which belongs in cell 26
const QPoint kPress(25, 25);

enum class Tool { Finger, Pen };

int cellOf(int slot)
{
    return oracle::rightCell(itemText(slot));
}

// A finger on the touch screen or a pen tip on the window. Points are given in the coordinates
// of a widget they lie over. The finger's events go through Qt's own touch delivery; the pen's
// go to the widget it was put down on, as the platform's implicit grab sends them.
class Holder
{
public:
    Holder(Tool tool, QWidget *window, QPointingDevice *touchScreen, const QPointingDevice *pen)
        : m_tool(tool), m_window(window), m_touchScreen(touchScreen), m_pen(pen)
    {
    }

    void putDown(QWidget *on, QPoint at)
    {
        if (m_tool == Tool::Finger) {
            m_fingers.emplace(QTest::touchEvent(m_window, m_touchScreen, false));
            m_fingers->press(0, windowPoint(on, at)).commit();
        } else {
            m_grabbed = on;
            sendPen(QEvent::TabletPress, on, at, Qt::LeftButton);
        }
    }
    void moveTo(QWidget *over, QPoint at)
    {
        if (m_tool == Tool::Finger)
            m_fingers->move(0, windowPoint(over, at)).commit();
        else
            sendPen(QEvent::TabletMove, over, at, Qt::NoButton);
    }
    void lift(QWidget *over, QPoint at)
    {
        if (m_tool == Tool::Finger)
            m_fingers->release(0, windowPoint(over, at)).commit();
        else
            sendPen(QEvent::TabletRelease, over, at, Qt::LeftButton);
    }
    // A second finger put down (and kept down) while the first one stays where it is.
    void secondFingerDown(QWidget *on, QPoint at)
    {
        m_fingers->stationary(0).press(1, windowPoint(on, at)).commit();
    }
    void liftBoth(QWidget *over, QPoint at)
    {
        m_fingers->release(0, windowPoint(over, at)).release(1, windowPoint(over, at)).commit();
    }

private:
    QPoint windowPoint(QWidget *widget, QPoint at) const
    {
        return m_window->mapFromGlobal(widget->mapToGlobal(at));
    }
    void sendPen(QEvent::Type type, QWidget *over, QPoint at, Qt::MouseButton button)
    {
        const QPointF global = over->mapToGlobal(QPointF(at));
        const Qt::MouseButtons held = type == QEvent::TabletRelease ? Qt::NoButton
                                                                    : Qt::MouseButtons(Qt::LeftButton);
        QTabletEvent event(type, m_pen, m_grabbed->mapFromGlobal(global), global, 0.5, 0, 0,
                           0, 0, 0, Qt::NoModifier, button, held);
        QApplication::sendEvent(m_grabbed, &event);
    }

    Tool m_tool;
    QWidget *m_window;
    QPointingDevice *m_touchScreen;
    const QPointingDevice *m_pen;
    std::optional<QTest::QTouchEventWidgetSequence> m_fingers;
    QWidget *m_grabbed = nullptr;
};

// A mouse event as a platform or Qt makes it up from a finger or a pen, sent where the mouse's
// implicit grab would send it.
void sendMadeUpMouse(QWidget *grabbed, QEvent::Type type, QWidget *over, QPoint at,
                     Qt::MouseEventSource source, const QPointingDevice *device)
{
    const QPointF global = over->mapToGlobal(QPointF(at));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease
                                      ? Qt::NoButton
                                      : Qt::MouseButtons(Qt::LeftButton);
    const QPointF local = grabbed->mapFromGlobal(global);
    QMouseEvent event(type, local, local, global, button, held, Qt::AltModifier, source, device);
    QApplication::sendEvent(grabbed, &event);
}

} // namespace

Q_DECLARE_METATYPE(Tool)
Q_DECLARE_METATYPE(Qt::MouseEventSource)

class TestTouch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void liftOverACellDrops_data();
    void liftOverACellDrops();
    void gesturesThatPlaceNothing_data();
    void gesturesThatPlaceNothing();
    void madeUpMouseEventsPlaceNothingMore_data();
    void madeUpMouseEventsPlaceNothingMore();
    void wholeGameByTouch_data();
    void wholeGameByTouch();
    void fingerStillPressesButtons();

private:
    void drag(Holder &holder, int slot, int cell);
    void verifyNothingPlaced();

    QPointingDevice *m_touchScreen = nullptr;
    QPointingDevice *m_pen = nullptr;
    std::unique_ptr<WindowFixture> f;
};

void TestTouch::initTestCase()
{
    m_touchScreen = QTest::createTouchDevice();
    // QTest hands the device over without an owner: this test object owns it, so that it goes
    // (and leaves Qt's device list) with the test rather than leaking at exit.
    m_touchScreen->setParent(this);
    m_pen = new QPointingDevice(u"test pen"_s, 4242, QInputDevice::DeviceType::Stylus,
                                QPointingDevice::PointerType::Pen,
                                QInputDevice::Capability::Position |
                                    QInputDevice::Capability::Pressure,
                                1, 2, QString(), QPointingDeviceUniqueId(), this);
}

void TestTouch::init()
{
    f = std::make_unique<WindowFixture>();
}

void TestTouch::cleanup()
{
    f.reset();
}

void TestTouch::drag(Holder &holder, int slot, int cell)
{
    QWidget *item = f->item(slot);
    QWidget *target = f->cell(cell);
    holder.putDown(item, kPress);
    holder.moveTo(item, kPress + QPoint(0, 5));
    holder.moveTo(target, target->rect().center());
    holder.lift(target, target->rect().center());
}

void TestTouch::verifyNothingPlaced()
{
    QCOMPARE(f->state.PlaceCount(), 0);
    QCOMPARE(f->state.Score(), 0);
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
        QVERIFY(f->item(slot)->isVisible());
    for (int cell = kFirstCell; cell <= kLastCell; ++cell)
        QCOMPARE(f->cell(cell)->toolTip(), QString());
    QCOMPARE(f->window->hand().phase(), Hand::Phase::Empty);
}

void TestTouch::liftOverACellDrops_data()
{
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("score");
    QTest::newRow("finger on the right cell") << Tool::Finger << 26 << 4;
    QTest::newRow("finger on a wrong cell") << Tool::Finger << 30 << -1;
    QTest::newRow("pen on the right cell") << Tool::Pen << 26 << 4;
    QTest::newRow("pen on a wrong cell") << Tool::Pen << 30 << -1;
}

void TestTouch::liftOverACellDrops()
{
    QFETCH(Tool, tool);
    QFETCH(int, cell);
    QFETCH(int, score);
    Holder holder(tool, f->window.get(), m_touchScreen, m_pen);
    drag(holder, kYellowHouse, cell);

    QCOMPARE(f->state.PlaceCount(), 1);
    QCOMPARE(f->state.Score(), score);
    QCOMPARE(f->cell(cell)->toolTip(), itemText(kYellowHouse));
    QVERIFY(f->item(kYellowHouse)->isHidden());
    QCOMPARE(f->window->hand().phase(), Hand::Phase::Empty);
}

void TestTouch::gesturesThatPlaceNothing_data()
{
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<QString>("how");
    for (Tool tool : {Tool::Finger, Tool::Pen}) {
        const char *name = tool == Tool::Finger ? "finger" : "pen";
        QTest::addRow("%s moved 4 px each way and lifted", name) << tool << u"short"_s;
        QTest::addRow("%s lifted over the palette", name) << tool << u"palette"_s;
        QTest::addRow("%s lifted over a label", name) << tool << u"label"_s;
        QTest::addRow("%s: the window loses the focus", name) << tool << u"deactivate"_s;
    }
    QTest::newRow("a second finger on a cell") << Tool::Finger << u"secondOnCell"_s;
    QTest::newRow("a second finger beside the first") << Tool::Finger << u"secondBeside"_s;
    QTest::newRow("a second finger on «Сброс»") << Tool::Finger << u"secondOnButton"_s;
    // A touch sequence of its own, which begins while the first finger drags: its finger has
    // the same number as the dragging one, and would be taken for it.
    QTest::newRow("a finger on another touch screen, on «Сброс»")
        << Tool::Finger << u"otherScreen"_s;
}

void TestTouch::gesturesThatPlaceNothing()
{
    QFETCH(Tool, tool);
    QFETCH(QString, how);
    Holder holder(tool, f->window.get(), m_touchScreen, m_pen);
    QWidget *item = f->item(kYellowHouse);
    QWidget *cell = f->cell(26);
    holder.putDown(item, kPress);
    if (how == u"short") {
        holder.moveTo(item, kPress + QPoint(4, 4));
        holder.lift(item, kPress + QPoint(4, 4));
        verifyNothingPlaced();
        return;
    }
    holder.moveTo(item, kPress + QPoint(5, 0));
    QCOMPARE(f->window->hand().phase(), Hand::Phase::Dragging);
    if (how == u"palette") {
        holder.lift(f->item(7), kPress);
    } else if (how == u"label") {
        QWidget *label = f->find(u"Label5"_s);
        holder.moveTo(label, label->rect().center());
        holder.lift(label, label->rect().center());
    } else if (how == u"deactivate") {
        QWidget other;
        other.setGeometry(900, 100, 100, 100);
        other.show();
        other.activateWindow();
        QTRY_COMPARE(f->window->hand().phase(), Hand::Phase::Empty);
        holder.lift(cell, cell->rect().center());
    } else if (how == u"secondOnCell" || how == u"secondBeside" || how == u"secondOnButton") {
        // Beside the first, the second finger shares the item's touch events; on a cell or a
        // button it starts a touch sequence of its own there, which must not press the button.
        QWidget *reset = f->find(u"btnClean"_s);
        if (how == u"secondOnCell")
            holder.secondFingerDown(f->cell(27), kPress);
        else if (how == u"secondOnButton")
            holder.secondFingerDown(reset, reset->rect().center());
        else
            holder.secondFingerDown(f->find(u"GroupBox1"_s), QPoint(3, 3));
        QCOMPARE(f->window->hand().phase(), Hand::Phase::Empty);
        QWidget *liftedOver = how == u"secondOnButton" ? reset : cell;
        holder.liftBoth(liftedOver, liftedOver->rect().center());
        QCOMPARE(f->state.Attempts(), 1); // «Сброс» was not pressed
    } else if (how == u"otherScreen") {
        QPointingDevice *otherScreen = QTest::createTouchDevice();
        otherScreen->setParent(this);
        QWidget *reset = f->find(u"btnClean"_s);
        const QPoint onReset = f->window->mapFromGlobal(reset->mapToGlobal(reset->rect().center()));
        QTest::touchEvent(f->window.get(), otherScreen).press(0, onReset);
        QCOMPARE(f->window->hand().phase(), Hand::Phase::Empty);
        QTest::touchEvent(f->window.get(), otherScreen).release(0, onReset);
        holder.lift(cell, cell->rect().center());
        QCOMPARE(f->state.Attempts(), 1); // «Сброс» was not pressed
    }
    verifyNothingPlaced();
}

void TestTouch::madeUpMouseEventsPlaceNothingMore_data()
{
    QTest::addColumn<std::optional<Tool>>("alongside"); // the real gesture they come with
    QTest::addColumn<Qt::MouseEventSource>("source");
    QTest::addColumn<bool>("fromPen");
    QTest::addColumn<int>("placements");
    QTest::newRow("Qt's from a finger, alone")
        << std::optional<Tool>() << Qt::MouseEventSynthesizedByQt << false << 0;
    QTest::newRow("the system's from a finger, alone")
        << std::optional<Tool>() << Qt::MouseEventSynthesizedBySystem << false << 0;
    QTest::newRow("the system's from a pen, alone")
        << std::optional<Tool>() << Qt::MouseEventSynthesizedBySystem << true << 0;
    QTest::newRow("the system's during a finger drag")
        << std::optional<Tool>(Tool::Finger) << Qt::MouseEventSynthesizedBySystem << false << 1;
    QTest::newRow("the system's during a pen drag")
        << std::optional<Tool>(Tool::Pen) << Qt::MouseEventSynthesizedBySystem << true << 1;
}

void TestTouch::madeUpMouseEventsPlaceNothingMore()
{
    QFETCH(std::optional<Tool>, alongside);
    QFETCH(Qt::MouseEventSource, source);
    QFETCH(bool, fromPen);
    QFETCH(int, placements);
    const QPointingDevice *device = fromPen ? m_pen : m_touchScreen;
    QWidget *item = f->item(kYellowHouse);
    QWidget *cell = f->cell(26);
    const QPoint over = cell->rect().center();
    const QPoint dragged = kPress + QPoint(10, 0);

    if (!alongside) {
        // With Alt held, as a mouse would need: a press, a drag onto a cell and a release.
        sendMadeUpMouse(item, QEvent::MouseButtonPress, item, kPress, source, device);
        QCOMPARE(f->window->hand().phase(), Hand::Phase::Empty);
        sendMadeUpMouse(item, QEvent::MouseMove, item, dragged, source, device);
        sendMadeUpMouse(item, QEvent::MouseMove, cell, over, source, device);
        sendMadeUpMouse(item, QEvent::MouseButtonRelease, cell, over, source, device);
    } else {
        // The made-up events trail the real ones, and their release comes while the finger or
        // the pen is still dragging over the palette: only the real lift may end the gesture.
        Holder holder(*alongside, f->window.get(), m_touchScreen, m_pen);
        holder.putDown(item, kPress);
        sendMadeUpMouse(item, QEvent::MouseButtonPress, item, kPress, source, device);
        holder.moveTo(item, dragged);
        sendMadeUpMouse(item, QEvent::MouseMove, item, dragged, source, device);
        sendMadeUpMouse(item, QEvent::MouseButtonRelease, item, dragged, source, device);
        holder.moveTo(cell, over);
        holder.lift(cell, over);
    }

    QCOMPARE(f->state.PlaceCount(), placements);
    QCOMPARE(f->cell(26)->toolTip(), placements ? itemText(kYellowHouse) : QString());
    QCOMPARE(f->window->hand().phase(), Hand::Phase::Empty);
}

void TestTouch::wholeGameByTouch_data()
{
    QTest::addColumn<bool>("swapHouses"); // the first two houses' cells swapped
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<int>("score");
    QTest::newRow("won") << false << u"ОТВЕТ ВЕРНЫЙ!"_s << 100;
    QTest::newRow("lost") << true << u"ОТВЕТ НЕВЕРНЫЙ!"_s << 90;
}

void TestTouch::wholeGameByTouch()
{
    QFETCH(bool, swapHouses);
    QFETCH(QString, verdict);
    QFETCH(int, score);
    Holder finger(Tool::Finger, f->window.get(), m_touchScreen, m_pen);
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        int cell = cellOf(slot);
        if (swapHouses && slot <= 2)
            cell = cellOf(3 - slot);
        drag(finger, slot, cell);
        QCOMPARE(f->state.PlaceCount(), slot);
    }
    QCOMPARE(f->text(u"lblAnswer"_s), verdict);
    QVERIFY(f->shown(u"lblAnswer"_s));
    QCOMPARE(f->text(u"lblErrors"_s), u"Сумма очков=%1"_s.arg(score));
    QCOMPARE(f->shown(u"imgKveldor"_s), swapHouses);
}

void TestTouch::fingerStillPressesButtons()
{
    // The window takes touch events only to see a second finger; a tap elsewhere than on an
    // item still reaches the control under it, as the mouse events Qt makes up from it.
    QWidget *reset = f->find(u"btnClean"_s);
    const QPoint at = f->window->mapFromGlobal(reset->mapToGlobal(reset->rect().center()));
    QTest::touchEvent(f->window.get(), m_touchScreen).press(0, at);
    QTest::touchEvent(f->window.get(), m_touchScreen).release(0, at);
    QCOMPARE(f->state.Attempts(), 2);
}

QTEST_MAIN(TestTouch)
#include "tst_touch.moc"

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Alt-drag gesture: when it starts, how it ends (drop, cancel or nothing), and where a drop
// is accepted.
#include "hand.h"
#include "windowfixture.h"

#include "picturebox.h"
#include "synthetichand.h"

#include <QApplication>
#include <QGuiApplication>
#include <QToolTip>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

namespace {
const QPoint kPress(25, 25);
constexpr int kYellowHouse = 3; // "Жёлтый дом", which belongs in cell 26
} // namespace

class TestDrag : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void threshold_data();
    void threshold();
    void pressesThatDoNotArm_data();
    void pressesThatDoNotArm();
    void releaseOverACellDrops_data();
    void releaseOverACellDrops();
    void releaseElsewhereChangesNothing_data();
    void releaseElsewhereChangesNothing();
    void escapeWithoutAltCancels();
    void escapeWithAltHeldDoesNotCancel();
    void losingTheWindowCancels();
    void cursorShowsWhereADropWouldLand();
    void gestureThatPlacesNothingLeavesNoGrab_data();
    void gestureThatPlacesNothingLeavesNoGrab();

private:
    // Presses `slot` with Alt and moves the pointer by `offset`, the button still down.
    void pressAndMove(int slot, QPoint offset, Qt::KeyboardModifiers modifiers = Qt::AltModifier);
    // Nothing was placed: the score, the palette and the board are as at start.
    void verifyNothingPlaced();

    std::unique_ptr<WindowFixture> f;
};

void TestDrag::init()
{
    f = std::make_unique<WindowFixture>();
}

void TestDrag::cleanup()
{
    // Let go of any button a test left down, so the next test starts clean.
    f.reset();
}

void TestDrag::pressAndMove(int slot, QPoint offset, Qt::KeyboardModifiers modifiers)
{
    QTest::mousePress(f->item(slot), Qt::LeftButton, modifiers, kPress);
    QTest::mouseMove(f->item(slot), kPress + offset);
}

void TestDrag::verifyNothingPlaced()
{
    QCOMPARE(f->state.PlaceCount(), 0);
    QCOMPARE(f->state.Score(), 0);
    for (int slot = 1; slot <= 25; ++slot)
        QVERIFY(f->item(slot)->isVisible());
    for (int cell = 26; cell <= 50; ++cell)
        QVERIFY(f->cell(cell)->toolTip().isEmpty());
}

void TestDrag::threshold_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("drags");
    QTest::newRow("5 right") << QPoint(5, 0) << true;
    QTest::newRow("5 left") << QPoint(-5, 0) << true;
    QTest::newRow("5 down") << QPoint(0, 5) << true;
    QTest::newRow("5 up") << QPoint(0, -5) << true;
    QTest::newRow("4 and 4") << QPoint(4, 4) << false;
    QTest::newRow("4 left, 4 up") << QPoint(-4, -4) << false;
    QTest::newRow("no move") << QPoint(0, 0) << false;
}

void TestDrag::threshold()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, drags);
    const Hand &hand = f->window->hand();
    pressAndMove(kYellowHouse, offset);
    QCOMPARE(hand.phase(), drags ? Hand::Phase::Dragging : Hand::Phase::Armed);
    // A release where the pointer is now: over the palette item itself, so nothing is placed.
    QTest::mouseRelease(f->item(kYellowHouse), Qt::LeftButton, Qt::AltModifier, kPress + offset);
    QCOMPARE(hand.phase(), Hand::Phase::Empty);
    verifyNothingPlaced();
}

void TestDrag::pressesThatDoNotArm_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("arms");
    QTest::newRow("left alone") << Qt::LeftButton << Qt::KeyboardModifiers() << false;
    QTest::newRow("left with Ctrl") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier)
                                    << false;
    QTest::newRow("right with Alt") << Qt::RightButton << Qt::KeyboardModifiers(Qt::AltModifier)
                                    << false;
    QTest::newRow("middle with Alt") << Qt::MiddleButton
                                     << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    QTest::newRow("left with Alt") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::AltModifier)
                                   << true;
    QTest::newRow("left with Alt+Shift+Ctrl")
        << Qt::LeftButton
        << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier)
        << true;
}

void TestDrag::pressesThatDoNotArm()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, arms);
    QWidget *source = f->item(kYellowHouse);
    QWidget *cell = f->cell(26);
    QTest::mousePress(source, button, modifiers, kPress);
    const QPoint end = WindowFixture::toSource(source, cell, cell->rect().center());
    QTest::mouseMove(source, end);
    QTest::mouseRelease(source, button, modifiers, end);
    QCOMPARE(f->state.PlaceCount(), arms ? 1 : 0);
    QCOMPARE(source->isVisible(), !arms);
}

void TestDrag::releaseOverACellDrops_data()
{
    QTest::addColumn<Qt::MouseButton>("releasedButton");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiersAtRelease");
    QTest::newRow("left release, Alt held") << Qt::LeftButton
                                            << Qt::KeyboardModifiers(Qt::AltModifier);
    // Once the drag has begun, the modifiers no longer matter.
    QTest::newRow("left release, Alt let go") << Qt::LeftButton << Qt::KeyboardModifiers();
    QTest::newRow("right release") << Qt::RightButton << Qt::KeyboardModifiers(Qt::AltModifier);
}

void TestDrag::releaseOverACellDrops()
{
    QFETCH(Qt::MouseButton, releasedButton);
    QFETCH(Qt::KeyboardModifiers, modifiersAtRelease);
    QWidget *source = f->item(kYellowHouse);
    QWidget *cell = f->cell(26);
    const QPoint end = WindowFixture::toSource(source, cell, QPoint(10, 40));
    pressAndMove(kYellowHouse, QPoint(6, 0));
    QTest::mouseMove(source, end);
    if (releasedButton == Qt::RightButton)
        QTest::mousePress(source, Qt::RightButton, modifiersAtRelease, end);
    QTest::mouseRelease(source, releasedButton, modifiersAtRelease, end);
    QCOMPARE(f->state.PlaceCount(), 1);
    QCOMPARE(f->state.Score(), 4);
    QVERIFY(!source->isVisible());
    QCOMPARE(cell->toolTip(), u"Жёлтый дом"_s);
    if (releasedButton == Qt::RightButton) {
        // The left button, still down, ends nothing more when it comes up.
        QTest::mouseRelease(source, Qt::LeftButton, {}, end);
        QCOMPARE(f->state.PlaceCount(), 1);
    }
}

void TestDrag::releaseElsewhereChangesNothing_data()
{
    QTest::addColumn<QString>("over");
    QTest::addColumn<QPoint>("point"); // in the named widget's coordinates
    QTest::newRow("another palette item") << u"Image05"_s << QPoint(25, 25);
    QTest::newRow("the palette group's margin") << u"GroupBox1"_s << QPoint(4, 290);
    QTest::newRow("a label") << u"Label7"_s << QPoint(5, 5);
    QTest::newRow("the board's margin") << u"GroupBox2"_s << QPoint(3, 300);
    QTest::newRow("between two cells") << u"GroupBox2"_s << QPoint(61, 100);
    QTest::newRow("the clue box") << u"Memo5"_s << QPoint(50, 50);
    QTest::newRow("outside the window") << u"fKveldor"_s << QPoint(-40, -40);
}

void TestDrag::releaseElsewhereChangesNothing()
{
    QFETCH(QString, over);
    QFETCH(QPoint, point);
    QWidget *source = f->item(kYellowHouse);
    QWidget *target = over == u"fKveldor" ? f->window.get() : f->find(over);
    const QPoint end = WindowFixture::toSource(source, target, point);
    pressAndMove(kYellowHouse, QPoint(0, 8));
    QTest::mouseMove(source, end);
    QTest::mouseRelease(source, Qt::LeftButton, Qt::AltModifier, end);
    QCOMPARE(f->window->hand().phase(), Hand::Phase::Empty);
    verifyNothingPlaced();
}

void TestDrag::escapeWithoutAltCancels()
{
    QWidget *source = f->item(kYellowHouse);
    QWidget *cell = f->cell(26);
    const QPoint end = WindowFixture::toSource(source, cell, cell->rect().center());
    pressAndMove(kYellowHouse, QPoint(9, 0));
    QTest::mouseMove(source, end);
    // Alt is let go during the drag, then Escape.
    QTest::keyRelease(f->window.get(), Qt::Key_Alt);
    QTest::keyClick(f->window.get(), Qt::Key_Escape);
    QCOMPARE(f->window->hand().phase(), Hand::Phase::Empty);
    QTest::mouseRelease(source, Qt::LeftButton, {}, end);
    verifyNothingPlaced();
}

void TestDrag::escapeWithAltHeldDoesNotCancel()
{
    QWidget *source = f->item(kYellowHouse);
    QWidget *cell = f->cell(30);
    const QPoint end = WindowFixture::toSource(source, cell, cell->rect().center());
    pressAndMove(kYellowHouse, QPoint(9, 0));
    QTest::mouseMove(source, end);
    QTest::keyClick(f->window.get(), Qt::Key_Escape, Qt::AltModifier);
    QCOMPARE(f->window->hand().phase(), Hand::Phase::Dragging);
    QTest::mouseRelease(source, Qt::LeftButton, Qt::AltModifier, end);
    QCOMPARE(f->state.Score(), -1); // the yellow house does not belong in cell 30
    QCOMPARE(f->cell(30)->toolTip(), u"Жёлтый дом"_s);
}

void TestDrag::losingTheWindowCancels()
{
    QWidget *source = f->item(kYellowHouse);
    QWidget *cell = f->cell(26);
    const QPoint end = WindowFixture::toSource(source, cell, cell->rect().center());
    pressAndMove(kYellowHouse, QPoint(9, 0));
    QTest::mouseMove(source, end);
    // Another window is activated.
    QWidget other;
    other.setGeometry(900, 100, 100, 100);
    other.show();
    other.activateWindow();
    QTRY_COMPARE(f->window->hand().phase(), Hand::Phase::Empty);
    QTest::mouseRelease(source, Qt::LeftButton, Qt::AltModifier, end);
    verifyNothingPlaced();
}

void TestDrag::cursorShowsWhereADropWouldLand()
{
    QWidget *source = f->item(kYellowHouse);
    QWidget *cell = f->cell(40);
    pressAndMove(kYellowHouse, QPoint(0, 10));
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor); // over the palette
    QTest::mouseMove(source, WindowFixture::toSource(source, cell, QPoint(3, 3)));
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::DragMoveCursor);
    QTest::mouseMove(source, WindowFixture::toSource(source, f->find(u"Label4"_s), QPoint(3, 3)));
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    QTest::keyClick(f->window.get(), Qt::Key_Escape);
    QVERIFY(!QGuiApplication::overrideCursor()); // the ordinary cursor is back
    QTest::mouseRelease(source, Qt::LeftButton);
}

void TestDrag::gestureThatPlacesNothingLeavesNoGrab_data()
{
    // Where the pointer goes, in window coordinates relative to the pressed item's centre or to
    // a named widget's centre, before the left button comes up.
    QTest::addColumn<QString>("over");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("Alt+click") << QString() << QPoint(0, 0);
    QTest::newRow("moved 4 px and let go") << QString() << QPoint(4, -4);
    QTest::newRow("dragged and let go over another item") << u"Image05"_s << QPoint(0, 0);
    QTest::newRow("dragged and let go over a label") << u"Label7"_s << QPoint(0, 0);
    QTest::newRow("dragged and let go outside the window") << u"fKveldor"_s << QPoint(-500, 0);
}

void TestDrag::gestureThatPlacesNothingLeavesNoGrab()
{
    QFETCH(QString, over);
    QFETCH(QPoint, offset);
    QWidget *window = f->window.get();
    auto centreOf = [window](QWidget *widget) {
        return widget->mapTo(window, widget->rect().center());
    };
    // Events made as the platform makes them, so that Qt's own implicit grab is at work.
    SyntheticHand hand(window->windowHandle());
    auto *pressed = static_cast<PictureBox *>(f->item(kYellowHouse));
    auto *rested = static_cast<PictureBox *>(f->item(8));

    // GIVEN an Alt press on "Жёлтый дом" that ends without a placement
    hand.moveTo(centreOf(pressed));
    hand.pressAlt();
    hand.press(Qt::LeftButton);
    QWidget *target = over.isEmpty() ? pressed : over == u"fKveldor" ? window : f->find(over);
    if (!over.isEmpty())
        hand.moveTo(centreOf(pressed) + QPoint(0, 10));
    hand.moveTo(centreOf(target) + offset);
    hand.release(Qt::LeftButton);
    hand.releaseAlt();
    verifyNothingPlaced();

    // WHEN the pointer comes to rest on another picture
    struct MoveReceivers : QObject
    {
        QList<QObject *> seen;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::MouseMove && watched->isWidgetType() &&
                !static_cast<QWidget *>(watched)->isWindow())
                seen << watched;
            return false;
        }
    } receivers;
    qApp->installEventFilter(&receivers);
    hand.moveTo(centreOf(rested) - QPoint(3, 0));
    hand.moveTo(centreOf(rested));
    qApp->removeEventFilter(&receivers);

    // THEN the pointer's moves go to that picture, its tooltip timer runs and nobody else's, and
    // the tooltip names it
    QVERIFY(!receivers.seen.isEmpty());
    QCOMPARE(receivers.seen.constFirst(), rested);
    QVERIFY(!pressed->findChild<QTimer *>(u"tooltipTimer"_s)->isActive());
    auto *timer = rested->findChild<QTimer *>(u"tooltipTimer"_s);
    QVERIFY(timer->isActive());
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout");
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), itemText(8));
    QToolTip::hideText();
    // and the next press there takes that picture
    QCOMPARE(QApplication::widgetAt(window->mapToGlobal(hand.pos())), rested);
}

QTEST_MAIN(TestDrag)
#include "tst_drag.moc"

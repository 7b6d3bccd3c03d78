// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The one hand: what it tells its listeners as an item is picked, placed and put back, for every
// reason there is to put it back, and the one rule every placement passes.
#include "catalogue.h"
#include "hand.h"
#include "oracle.h"
#include "picturebox.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTabWidget>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kYellowHouse = 3; // "Жёлтый дом"
constexpr int kBlueHouse = 2;   // "Голубой дом"

} // namespace

Q_DECLARE_METATYPE(kveldor::Hand::Reason)

class TestHand : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pickPlaceAndCoverAreTold();
    void everyCancelPutsTheItemBack_data();
    void everyCancelPutsTheItemBack();
    void hidingAnInactiveWindowCancelsItsDrag();
    void ruleNeedsAnItemInHand();
    void keyboardPutsOnlyWhatTheKeyboardHolds();
    void placedItemIsRefusedEverywhere_data();
    void placedItemIsRefusedEverywhere();

private:
    void key(Qt::Key code) { QTest::keyClick(f->window->windowHandle(), code); }
    // Space on palette slot `slot`: the keyboard picks it up.
    void pickByKeyboard(int slot)
    {
        f->item(slot)->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_Space);
    }
    Hand &hand() const { return f->window->hand(); }

    std::unique_ptr<WindowFixture> f;
};

void TestHand::init()
{
    f = std::make_unique<WindowFixture>();
}

void TestHand::cleanup()
{
    f.reset();
}

void TestHand::pickPlaceAndCoverAreTold()
{
    QSignalSpy picked(&hand(), &Hand::picked);
    QSignalSpy replaced(&hand(), &Hand::pickReplaced);
    QSignalSpy placed(&hand(), &Hand::placed);
    const int right = oracle::rightCell(itemText(kYellowHouse));

    // A keyboard pick, then another item picked instead
    pickByKeyboard(kBlueHouse);
    pickByKeyboard(kYellowHouse);
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.at(0).at(0).toInt(), kBlueHouse);
    QCOMPARE(replaced.size(), 1);
    QCOMPARE(replaced.at(0).at(0).toInt(), kBlueHouse);
    QCOMPARE(replaced.at(0).at(1).toInt(), kYellowHouse);

    // put on its cell: placed, nothing covered, the hand empty when listeners hear of it
    int phaseWhenTold = -1;
    connect(&hand(), &Hand::placed, this, [&] { phaseWhenTold = int(hand().phase()); });
    f->cell(right)->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Space);
    QCOMPARE(placed.size(), 1);
    QCOMPARE(placed.at(0).at(0).toInt(), right);
    QCOMPARE(placed.at(0).at(1).toInt(), kYellowHouse);
    QCOMPARE(placed.at(0).at(2).toInt(), 0);
    QCOMPARE(placed.at(0).at(3).value<PlacementResult>().score, 4);
    QCOMPARE(phaseWhenTold, int(Hand::Phase::Empty));

    // A mouse drag onto the same cell covers it: the covered item is told
    f->place(kBlueHouse, right);
    QCOMPARE(picked.size(), 2); // the drag began
    QCOMPARE(picked.at(1).at(0).toInt(), kBlueHouse);
    QCOMPARE(placed.size(), 2);
    QCOMPARE(placed.at(1).at(2).toInt(), kYellowHouse);
    QCOMPARE(f->cell(right)->toolTip(), itemText(kBlueHouse));
}

void TestHand::everyCancelPutsTheItemBack_data()
{
    QTest::addColumn<QString>("holder"); // "keyboard" or "mouse"
    QTest::addColumn<QString>("how");
    QTest::addColumn<Hand::Reason>("reason");
    const QStringList holders{u"keyboard"_s, u"mouse"_s};
    for (const QString &holder : holders) {
        auto row = [&](const char *name, const QString &how, Hand::Reason reason) {
            QTest::addRow("%s, %s", qPrintable(holder), name) << holder << how << reason;
        };
        row("Escape with the focus on «Школа»", u"escapeInField"_s, Hand::Reason::Escape);
        row("«Сброс»", u"reset"_s, Hand::Reason::Reset);
        row("page turned", u"page"_s, Hand::Reason::PageChange);
        row("another window activated", u"deactivate"_s, Hand::Reason::FocusLost);
        row("application deactivated", u"appDeactivate"_s, Hand::Reason::FocusLost);
        row("window hidden", u"hide"_s, Hand::Reason::FocusLost);
        row("window closed", u"close"_s, Hand::Reason::WindowClosing);
    }
    QTest::newRow("keyboard, a mouse drag of another item")
        << u"keyboard"_s << u"mouseOther"_s << Hand::Reason::OtherItem;
    QTest::newRow("mouse, released over the palette")
        << u"mouse"_s << u"releaseOnPalette"_s << Hand::Reason::NotOnACell;
}

void TestHand::everyCancelPutsTheItemBack()
{
    QFETCH(QString, holder);
    QFETCH(QString, how);
    QFETCH(Hand::Reason, reason);
    QSignalSpy putBack(&hand(), &Hand::putBack);
    QWidget *item = f->item(kYellowHouse);
    const QPoint start(25, 25);
    if (holder == u"keyboard") {
        pickByKeyboard(kYellowHouse);
        QCOMPARE(hand().phase(), Hand::Phase::Holding);
    } else {
        QTest::mousePress(item, Qt::LeftButton, Qt::AltModifier, start);
        QTest::mouseMove(item, start + QPoint(10, 0));
        QCOMPARE(hand().phase(), Hand::Phase::Dragging);
    }

    if (how == u"escapeInField") {
        f->find(u"Edit_School"_s)->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_Escape);
    } else if (how == u"reset") {
        qobject_cast<QAbstractButton *>(f->find(u"btnClean"_s))->click();
    } else if (how == u"page") {
        f->find<QTabWidget>(u"PageControl1"_s)->setCurrentIndex(0);
    } else if (how == u"deactivate") {
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!f->window->isActiveWindow());
    } else if (how == u"appDeactivate") {
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &deactivate);
    } else if (how == u"hide") {
        f->window->hide();
    } else if (how == u"close") {
        f->window->close();
    } else if (how == u"mouseOther") {
        QTest::mousePress(f->item(kBlueHouse), Qt::LeftButton, Qt::AltModifier, start);
    } else if (how == u"releaseOnPalette") {
        QTest::mouseMove(item, start + QPoint(20, 0));
    }
    if (holder == u"mouse") {
        // The button comes up where the pointer is: over the palette, where nothing is placed.
        QTest::mouseRelease(item, Qt::LeftButton, Qt::AltModifier, start + QPoint(20, 0));
    }

    QCOMPARE(putBack.size(), 1);
    QCOMPARE(putBack.at(0).at(0).toInt(), kYellowHouse);
    QCOMPARE(putBack.at(0).at(1).value<Hand::Reason>(), reason);
    QVERIFY(how == u"mouseOther" ? hand().item() == kBlueHouse : hand().item() == 0);
    QVERIFY(!f->find<PictureBox>(u"Image03"_s)->isTaken());
    QCOMPARE(f->state.PlaceCount(), 0);
    if (how == u"mouseOther")
        QTest::mouseRelease(f->item(kBlueHouse), Qt::LeftButton, Qt::AltModifier, start);
}

void TestHand::hidingAnInactiveWindowCancelsItsDrag()
{
    // GIVEN an Alt-drag under way in the window while another window is the active one (a
    // desktop without click-to-focus, or none at all), so that no deactivation is still to come
    QWidget other;
    other.setGeometry(900, 100, 100, 100);
    other.show();
    other.activateWindow();
    QTRY_VERIFY(!f->window->isActiveWindow());
    QSignalSpy putBack(&hand(), &Hand::putBack);
    QWidget *item = f->item(kYellowHouse);
    QTest::mousePress(item, Qt::LeftButton, Qt::AltModifier, QPoint(25, 25));
    QTest::mouseMove(item, QPoint(40, 25));
    QCOMPARE(hand().phase(), Hand::Phase::Dragging);

    // WHEN the window is hidden (minimised, or unmapped by another program)
    f->window->hide();

    // THEN the drag is over: the item is back, the cursor is the ordinary one again, and the
    // release, which the window no longer gets, cannot be waited for
    QCOMPARE(hand().phase(), Hand::Phase::Empty);
    QCOMPARE(putBack.size(), 1);
    QCOMPARE(putBack.at(0).at(1).value<Hand::Reason>(), Hand::Reason::FocusLost);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestHand::ruleNeedsAnItemInHand()
{
    // Empty, then pressed but not yet carried: no cell takes anything.
    QVERIFY(!hand().accepts(26));
    QWidget *item = f->item(kYellowHouse);
    QTest::mousePress(item, Qt::LeftButton, Qt::AltModifier, QPoint(25, 25));
    QCOMPARE(hand().phase(), Hand::Phase::Armed);
    QVERIFY(!hand().accepts(26));
    QTest::mouseRelease(item, Qt::LeftButton, Qt::AltModifier, QPoint(25, 25));
    // Held by the keyboard: any cell takes it.
    pickByKeyboard(kYellowHouse);
    QVERIFY(hand().accepts(26));
    QVERIFY(hand().accepts(50));
    QVERIFY(!hand().accepts(25));
}

void TestHand::keyboardPutsOnlyWhatTheKeyboardHolds()
{
    // GIVEN a mouse drag under way, and the keyboard's focus on a cell
    f->cell(50)->setFocus(Qt::OtherFocusReason);
    QWidget *item = f->item(kYellowHouse);
    QTest::mousePress(item, Qt::LeftButton, Qt::AltModifier, QPoint(25, 25));
    QTest::mouseMove(item, QPoint(40, 25));
    QCOMPARE(hand().phase(), Hand::Phase::Dragging);
    // WHEN Space is pressed on that cell
    key(Qt::Key_Space);
    // THEN the mouse's item is not put there: the drag goes on
    QCOMPARE(f->state.PlaceCount(), 0);
    QCOMPARE(hand().phase(), Hand::Phase::Dragging);
    QTest::mouseRelease(item, Qt::LeftButton, Qt::AltModifier, QPoint(40, 25));
}

void TestHand::placedItemIsRefusedEverywhere_data()
{
    QTest::addColumn<int>("cell");
    QTest::newRow("its own cell") << oracle::rightCell(itemText(kYellowHouse));
    QTest::newRow("a blank cell") << 50;
}

void TestHand::placedItemIsRefusedEverywhere()
{
    QFETCH(int, cell);
    const int right = oracle::rightCell(itemText(kYellowHouse));
    f->place(kYellowHouse, right);
    QCOMPARE(f->state.PlaceCount(), 1);
    // The design's own entries: the cell does not take it, and a drop of it places nothing (and
    // nobody is told of a placement).
    QSignalSpy placed(&hand(), &Hand::placed);
    QVERIFY(!f->window->Image26DragOver(f->cell(cell), f->item(kYellowHouse)));
    f->window->Image26DragDrop(f->cell(cell), f->item(kYellowHouse));
    // Nor can any input take it up again: a press with Alt through the design's handler, a
    // keyboard pick.
    f->window->Image03MouseDown(f->find<PictureBox>(u"Image03"_s), Qt::LeftButton,
                                Qt::AltModifier, f->item(kYellowHouse)->mapToGlobal(QPoint(5, 5)));
    QCOMPARE(hand().phase(), Hand::Phase::Empty);
    hand().pick(kYellowHouse);
    QCOMPARE(hand().phase(), Hand::Phase::Empty);
    QCOMPARE(placed.size(), 0);
    QCOMPARE(f->state.PlaceCount(), 1);
    QCOMPARE(f->state.Score(), 4);
    QCOMPARE(f->cell(50)->toolTip(), QString());
    QVERIFY(f->item(kYellowHouse)->isHidden());
}

QTEST_MAIN(TestHand)
#include "tst_hand.moc"

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The hand behind the real window: every reason to put an item back, reached through the events
// Qt delivers (keys, clicks, page turns, another window, hiding, closing), and the design's drop
// handlers. What the hand does with each move is tests/hand's business; here the window must
// make the move.
#include "announcer.h"
#include "catalogue.h"
#include "hand.h"
#include "picturebox.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QTabWidget>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kYellowHouse = 3; // "Жёлтый дом", whose cell is 26
constexpr int kBlueHouse = 2;   // "Голубой дом"
} // namespace

class TestWindowHand : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyCancelPutsTheItemBack_data();
    void everyCancelPutsTheItemBack();
    void hidingAnInactiveWindowCancelsItsDrag();
    void placedItemIsRefusedByTheHandlers_data();
    void placedItemIsRefusedByTheHandlers();

private:
    void key(Qt::Key code) { QTest::keyClick(f->window->windowHandle(), code); }
    const Hand &hand() const { return f->window->hand(); }
    QString said() const { return Announcer::of(f->window.get())->lastMessage(); }
    PictureBox *picture(int number) const { return static_cast<PictureBox *>(f->item(number)); }

    std::unique_ptr<WindowFixture> f;
};

void TestWindowHand::init()
{
    f = std::make_unique<WindowFixture>();
}

void TestWindowHand::cleanup()
{
    f.reset();
}

void TestWindowHand::everyCancelPutsTheItemBack_data()
{
    QTest::addColumn<bool>("keyboard"); // the keyboard holds the item, or a mouse's Alt-drag
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("words"); // the last message a reader was given
    const QString back = u"Картинка Жёлтый дом возвращена на место."_s;
    const QString reset = u"Доска очищена, все картинки снова в палитре. Количество попыток: 1."_s;
    for (const bool keyboard : {true, false}) {
        const char *holder = keyboard ? "keyboard" : "mouse";
        // A pointer's drag is heard by its drop alone: nothing is said of its put-back.
        const QString putBack = keyboard ? back : QString();
        auto row = [&](const char *name, const QString &how, const QString &words) {
            QTest::addRow("%s, %s", holder, name) << keyboard << how << words;
        };
        row("Escape with the focus on «Школа»", u"escapeInField"_s, putBack);
        row("«Сброс»", u"reset"_s, reset);
        row("page turned", u"page"_s, putBack);
        row("another window activated", u"deactivate"_s, putBack);
        row("application deactivated", u"appDeactivate"_s, putBack);
        row("window hidden", u"hide"_s, putBack);
        row("window closed", u"close"_s, putBack);
    }
    // Taken over by a pointer, the item is heard again where that pointer puts it.
    QTest::newRow("keyboard, a mouse press on another item")
        << true << u"mouseOther"_s << u"Взята картинка Жёлтый дом."_s;
    QTest::newRow("mouse, released over the palette") << false << u"releaseOnPalette"_s
                                                       << QString();
}

void TestWindowHand::everyCancelPutsTheItemBack()
{
    QFETCH(bool, keyboard);
    QFETCH(QString, how);
    QFETCH(QString, words);
    QWidget *item = f->item(kYellowHouse);
    const QPoint start(25, 25);
    if (keyboard) {
        item->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_Space);
        QCOMPARE(hand().phase(), Hand::Phase::Holding);
        QVERIFY(picture(kYellowHouse)->isTaken());
    } else {
        QTest::mousePress(item, Qt::LeftButton, Qt::AltModifier, start);
        QTest::mouseMove(item, start + QPoint(10, 0));
        QCOMPARE(hand().phase(), Hand::Phase::Dragging);
        QVERIFY(QGuiApplication::overrideCursor());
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
        other.setGeometry(900, 100, 100, 100);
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
    if (!keyboard) {
        // The button comes up where the pointer is: over the palette, where nothing is placed.
        QTest::mouseRelease(item, Qt::LeftButton, Qt::AltModifier, start + QPoint(20, 0));
    }

    // Back on the palette, unmarked, nothing placed, the ordinary cursor.
    QCOMPARE(hand().item(), how == u"mouseOther" ? kBlueHouse : 0);
    QVERIFY(!picture(kYellowHouse)->isTaken());
    QCOMPARE(f->state.PlaceCount(), 0);
    if (how != u"mouseOther")
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QTRY_COMPARE(said(), words);
    if (how == u"mouseOther")
        QTest::mouseRelease(f->item(kBlueHouse), Qt::LeftButton, Qt::AltModifier, start);
}

void TestWindowHand::hidingAnInactiveWindowCancelsItsDrag()
{
    // GIVEN an Alt-drag under way in the window while another window is the active one (a
    // desktop without click-to-focus, or none at all), so that no deactivation is still to come
    QWidget other;
    other.setGeometry(900, 100, 100, 100);
    other.show();
    other.activateWindow();
    QTRY_VERIFY(!f->window->isActiveWindow());
    QWidget *item = f->item(kYellowHouse);
    QTest::mousePress(item, Qt::LeftButton, Qt::AltModifier, QPoint(25, 25));
    QTest::mouseMove(item, QPoint(40, 25));
    QCOMPARE(hand().phase(), Hand::Phase::Dragging);

    // WHEN the window is hidden (minimised, or unmapped by another program)
    f->window->hide();

    // THEN the drag is over: the cursor is the ordinary one again, and the release, which the
    // window no longer gets, cannot be waited for
    QCOMPARE(hand().phase(), Hand::Phase::Empty);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(f->state.PlaceCount(), 0);
}

void TestWindowHand::placedItemIsRefusedByTheHandlers_data()
{
    QTest::addColumn<int>("cell");
    QTest::newRow("its own cell") << 26;
    QTest::newRow("a blank cell") << 50;
}

void TestWindowHand::placedItemIsRefusedByTheHandlers()
{
    QFETCH(int, cell);
    // An item not yet placed: the design's drag-over handler lets any cell take it.
    QVERIFY(f->window->Image26DragOver(f->cell(cell), f->item(kYellowHouse)));
    f->place(kYellowHouse, 26);
    QCOMPARE(f->state.PlaceCount(), 1);
    QVERIFY(f->item(kYellowHouse)->isHidden());

    // Placed: no cell takes it, a drop of it places nothing, and a press with Alt through the
    // design's own press handler takes nothing up.
    QVERIFY(!f->window->Image26DragOver(f->cell(cell), f->item(kYellowHouse)));
    f->window->Image26DragDrop(f->cell(cell), f->item(kYellowHouse));
    f->window->Image03MouseDown(picture(kYellowHouse), Qt::LeftButton, Qt::AltModifier,
                                f->item(kYellowHouse)->mapToGlobal(QPoint(5, 5)));
    QCOMPARE(hand().phase(), Hand::Phase::Empty);
    QCOMPARE(f->state.PlaceCount(), 1);
    QCOMPARE(f->state.Score(), 4);
    QCOMPARE(f->cell(26)->toolTip(), u"Жёлтый дом"_s);
    QCOMPARE(f->cell(50)->toolTip(), QString());

    // The drop handler places another item that is still there, on the cell it is dropped on.
    f->window->Image26DragDrop(f->cell(cell), f->item(kBlueHouse));
    QCOMPARE(f->state.PlaceCount(), 2);
    QCOMPARE(f->cell(cell)->toolTip(), itemText(kBlueHouse));
    QVERIFY(f->item(kBlueHouse)->isHidden());
}

QTEST_MAIN(TestWindowHand)
#include "tst_windowhand.moc"

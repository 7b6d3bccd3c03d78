// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Playing with the keyboard alone: the palette and the board as Tab stops, the arrows inside
// them, picking an item up and putting it on a cell, and the focus frame only the keyboard draws.
#include "catalogue.h"
#include "hand.h"
#include "oracle.h"
#include "picturebox.h"
#include "windowfixture.h"

#include <QApplication>
#include <QTabBar>

#include <array>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kWhiteHouse = 1;  // "Белый дом", which belongs in cell 30
constexpr int kBlueHouse = 2;   // "Голубой дом", which belongs in cell 27
constexpr int kYellowHouse = 3; // "Жёлтый дом", which belongs in cell 26

// The cell where the item of palette slot `slot` belongs, by the clues.
int cellOf(int slot)
{
    return oracle::rightCell(itemText(slot));
}

QString name(int number)
{
    return u"Image%1"_s.arg(number, 2, 10, QLatin1Char('0'));
}

// The colour the picture shows at logical point `at`, read from a grab in device pixels.
QColor shownAt(QWidget *picture, QPoint at)
{
    const QImage image = picture->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(int(at.x() * ratio), int(at.y() * ratio));
}

QColor accentOf(QWidget *picture)
{
    return picture->palette().color(QPalette::Active, QPalette::Highlight);
}

// The frame runs along the whole edge in the accent colour, with a light line inside it.
bool showsFocusFrame(QWidget *picture)
{
    const QColor accent = accentOf(picture);
    for (QPoint edge : {QPoint(0, 25), QPoint(25, 0), QPoint(49, 25), QPoint(25, 49)}) {
        if (shownAt(picture, edge) != accent)
            return false;
    }
    return shownAt(picture, QPoint(2, 25)) ==
           picture->palette().color(QPalette::Active, QPalette::HighlightedText);
}

// The taken mark: a dashed line in the accent colour a few pixels inside the left edge.
bool showsTakenMark(QWidget *picture)
{
    int dashes = 0;
    for (int y = 6; y < 44; ++y)
        dashes += shownAt(picture, QPoint(5, y)) == accentOf(picture);
    return dashes > 10;
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tabVisitsEachGroupAsOneStop_data();
    void tabVisitsEachGroupAsOneStop();
    void paletteTakesTheFocusAtItsFirstItemStillThere_data();
    void paletteTakesTheFocusAtItsFirstItemStillThere();
    void paletteTakesTheFocusAtThePictureInHand_data();
    void paletteTakesTheFocusAtThePictureInHand();
    void arrowsMoveOnThePalette_data();
    void arrowsMoveOnThePalette();
    void arrowsMoveOnTheBoard_data();
    void arrowsMoveOnTheBoard();
    void jumpsToTheEdges_data();
    void jumpsToTheEdges();
    void boardRemembersItsCell();
    void groupGivenTheFocusHandsItOn_data();
    void groupGivenTheFocusHandsItOn();
    void pickAndPutPlacesTheItem_data();
    void pickAndPutPlacesTheItem();
    void pickingAnotherItemReplacesThePick();
    void putOnACellWithNothingPickedDoesNothing();
    void pickIsPutBack_data();
    void pickIsPutBack();
    void focusMovesOnWhenTheFocusedItemIsPlacedByMouse();
    void focusFrameOnlyForKeyboardFocus_data();
    void focusFrameOnlyForKeyboardFocus();
    void focusFrameStaysOffThroughAWholeMouseGame();
    void wholeGameByKeyboard_data();
    void wholeGameByKeyboard();

private:
    void key(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QWidget *focus() const { return QApplication::focusWidget(); }
    // The Tab stop holding the focus: a group for a picture inside it, else the control.
    QString stop() const;
    // Presses Tab until the focus is on the palette.
    void tabIntoThePalette();
    // From the board cell with the focus, the arrow keys to cell `number`.
    void arrowsTo(int number);
    // The slot of the item the keyboard holds, 0 when none.
    int picked() const
    {
        const Hand &hand = f->window->hand();
        return hand.phase() == Hand::Phase::Holding ? hand.item() : 0;
    }

    std::unique_ptr<WindowFixture> f;
};

void TestKeyboard::init()
{
    f = std::make_unique<WindowFixture>();
}

void TestKeyboard::cleanup()
{
    f.reset();
}

void TestKeyboard::key(Qt::Key code, Qt::KeyboardModifiers modifiers)
{
    // Through the window, as a platform hands keys over: Qt sends them to the focus widget.
    QTest::keyClick(f->window->windowHandle(), code, modifiers);
}

QString TestKeyboard::stop() const
{
    QWidget *widget = focus();
    if (!widget)
        return {};
    const QString parent = widget->parentWidget()->objectName();
    return parent.startsWith(u"GroupBox") ? parent : widget->objectName();
}

void TestKeyboard::tabIntoThePalette()
{
    for (int presses = 0; presses < 12 && stop() != u"GroupBox1"_s; ++presses)
        key(Qt::Key_Tab);
    QCOMPARE(stop(), u"GroupBox1"_s);
}

void TestKeyboard::arrowsTo(int number)
{
    const int from = focus()->objectName().mid(5).toInt();
    for (int rows = cellRow(number) - cellRow(from); rows != 0; rows -= rows > 0 ? 1 : -1)
        key(rows > 0 ? Qt::Key_Down : Qt::Key_Up);
    for (int columns = cellColumn(number) - cellColumn(from); columns != 0;
         columns -= columns > 0 ? 1 : -1)
        key(columns > 0 ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(focus(), f->cell(number));
}

void TestKeyboard::tabVisitsEachGroupAsOneStop_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("stops");
    QTest::newRow("Tab from the clue list")
        << u"Memo5"_s << Qt::KeyboardModifiers()
        << QStringList{u"GroupBox1"_s,   u"GroupBox2"_s, u"btnClose"_s, u"Edit_Family"_s,
                       u"Edit_School"_s, u"Edit1"_s,     u"btnClean"_s, u"Memo5"_s};
    QTest::newRow("Shift+Tab from the clue list")
        << u"Memo5"_s << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << QStringList{u"btnClean"_s,    u"Edit1"_s,     u"Edit_School"_s, u"Edit_Family"_s,
                       u"btnClose"_s,    u"GroupBox2"_s, u"GroupBox1"_s};
}

void TestKeyboard::tabVisitsEachGroupAsOneStop()
{
    QFETCH(QString, start);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, stops);
    f->find(start)->setFocus(Qt::OtherFocusReason);
    // The page tabs may stand between the last control and the first; they are not the page's.
    QStringList walked;
    for (int presses = 0; presses < stops.size() + 2 && walked.size() < stops.size(); ++presses) {
        key(Qt::Key_Tab, modifiers);
        if (f->find(u"TabSheet2"_s)->isAncestorOf(focus()))
            walked << stop();
    }
    QCOMPARE(walked, stops);
}

void TestKeyboard::paletteTakesTheFocusAtItsFirstItemStillThere_data()
{
    QTest::addColumn<QList<int>>("placed");
    QTest::addColumn<int>("expected");
    QTest::newRow("full palette") << QList<int>{} << 1;
    QTest::newRow("first item gone") << QList<int>{1} << 2;
    QTest::newRow("first row gone") << QList<int>{1, 2, 3, 4, 5} << 6;
    QTest::newRow("gaps before a later item") << QList<int>{1, 2, 4} << 3;
}

void TestKeyboard::paletteTakesTheFocusAtItsFirstItemStillThere()
{
    QFETCH(QList<int>, placed);
    QFETCH(int, expected);
    for (int slot : placed)
        f->place(slot, cellOf(slot));
    tabIntoThePalette();
    QCOMPARE(focus(), f->item(expected));
}

void TestKeyboard::paletteTakesTheFocusAtThePictureInHand_data()
{
    // Keys on the palette from "Жёлтый дом", then Tab onto the board and Shift+Tab back: the
    // item the focus comes back to.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("expected");
    QTest::newRow("a pick") << QList<int>{Qt::Key_Space} << kYellowHouse;
    QTest::newRow("another picked instead")
        << QList<int>{Qt::Key_Space, Qt::Key_Left, Qt::Key_Space} << kBlueHouse;
    QTest::newRow("put back by Escape") << QList<int>{Qt::Key_Space, Qt::Key_Escape} << 1;
    QTest::newRow("nothing picked") << QList<int>{Qt::Key_Right} << 1;
}

void TestKeyboard::paletteTakesTheFocusAtThePictureInHand()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, expected);
    f->item(kYellowHouse)->setFocus(Qt::OtherFocusReason);
    for (int code : keys)
        key(Qt::Key(code));
    key(Qt::Key_Tab);
    QCOMPARE(stop(), u"GroupBox2"_s);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focus(), f->item(expected));
    // The pick is still in hand, and the board still takes it.
    if (picked()) {
        QCOMPARE(picked(), expected);
        key(Qt::Key_Tab);
        key(Qt::Key_Space);
        QCOMPARE(f->state.ItemOn(26), expected);
    }
}

void TestKeyboard::arrowsMoveOnThePalette_data()
{
    QTest::addColumn<QList<int>>("placed");
    QTest::addColumn<int>("start");
    QTest::addColumn<Qt::Key>("arrow");
    QTest::addColumn<int>("expected");
    QTest::newRow("right one place") << QList<int>{} << 1 << Qt::Key_Right << 2;
    QTest::newRow("down one place") << QList<int>{} << 1 << Qt::Key_Down << 6;
    QTest::newRow("left one place") << QList<int>{} << 13 << Qt::Key_Left << 12;
    QTest::newRow("up one place") << QList<int>{} << 13 << Qt::Key_Up << 8;
    QTest::newRow("left edge stays") << QList<int>{} << 6 << Qt::Key_Left << 6;
    QTest::newRow("top edge stays") << QList<int>{} << 3 << Qt::Key_Up << 3;
    QTest::newRow("right edge stays") << QList<int>{} << 10 << Qt::Key_Right << 10;
    QTest::newRow("bottom edge stays") << QList<int>{} << 23 << Qt::Key_Down << 23;
    QTest::newRow("right passes over a gone item") << QList<int>{2} << 1 << Qt::Key_Right << 3;
    QTest::newRow("down passes over two gone items")
        << QList<int>{6, 11} << 1 << Qt::Key_Down << 16;
    QTest::newRow("left passes over gone items") << QList<int>{7, 8} << 9 << Qt::Key_Left << 6;
    QTest::newRow("up passes over a gone item") << QList<int>{8} << 13 << Qt::Key_Up << 3;
    QTest::newRow("rest of the row gone stays") << QList<int>{4, 5} << 3 << Qt::Key_Right << 3;
    QTest::newRow("rest of the column gone stays")
        << QList<int>{17, 22} << 12 << Qt::Key_Down << 12;
}

void TestKeyboard::arrowsMoveOnThePalette()
{
    QFETCH(QList<int>, placed);
    QFETCH(int, start);
    QFETCH(Qt::Key, arrow);
    QFETCH(int, expected);
    for (int slot : placed)
        f->place(slot, cellOf(slot));
    f->item(start)->setFocus(Qt::OtherFocusReason);
    key(arrow);
    QCOMPARE(focus(), f->item(expected));
}

void TestKeyboard::jumpsToTheEdges_data()
{
    // From picture `start` (a palette slot or a board cell), with the items `placed` gone from
    // the palette: the picture a key reaches, as in any grid.
    QTest::addColumn<QList<int>>("placed");
    QTest::addColumn<int>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("expected");
    const Qt::KeyboardModifiers plain = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("Home: the row's first item") << QList<int>{} << 13 << Qt::Key_Home << plain << 11;
    QTest::newRow("End: the row's last item") << QList<int>{} << 13 << Qt::Key_End << plain << 15;
    QTest::newRow("Home passes over gone items")
        << QList<int>{11, 12} << 14 << Qt::Key_Home << plain << 13;
    QTest::newRow("End passes over gone items")
        << QList<int>{25} << 21 << Qt::Key_End << plain << 24;
    QTest::newRow("PageUp: the column's top") << QList<int>{} << 18 << Qt::Key_PageUp << plain
                                             << 3;
    QTest::newRow("PageDown: the column's bottom")
        << QList<int>{23} << 8 << Qt::Key_PageDown << plain << 18;
    QTest::newRow("Ctrl+Home: the palette's first item still there")
        << QList<int>{1, 2} << 19 << Qt::Key_Home << ctrl << 3;
    QTest::newRow("Ctrl+End: the palette's last item still there")
        << QList<int>{25} << 7 << Qt::Key_End << ctrl << 24;
    QTest::newRow("Home at the row's start stays") << QList<int>{} << 6 << Qt::Key_Home << plain
                                                  << 6;
    QTest::newRow("board Home") << QList<int>{} << 38 << Qt::Key_Home << plain << 36;
    QTest::newRow("board End") << QList<int>{} << 38 << Qt::Key_End << plain << 40;
    QTest::newRow("board PageUp") << QList<int>{} << 38 << Qt::Key_PageUp << plain << 28;
    QTest::newRow("board PageDown") << QList<int>{} << 38 << Qt::Key_PageDown << plain << 48;
    QTest::newRow("board Ctrl+Home") << QList<int>{} << 38 << Qt::Key_Home << ctrl << 26;
    QTest::newRow("board Ctrl+End") << QList<int>{} << 38 << Qt::Key_End << ctrl << 50;
    QTest::newRow("Shift+Home is not the grid's") << QList<int>{} << 38 << Qt::Key_Home
                                                  << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                                  << 38;
}

void TestKeyboard::jumpsToTheEdges()
{
    QFETCH(QList<int>, placed);
    QFETCH(int, start);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, expected);
    for (int slot : placed)
        f->place(slot, cellOf(slot));
    f->find(name(start))->setFocus(Qt::OtherFocusReason);
    this->key(key, modifiers);
    QCOMPARE(focus(), f->find(name(expected)));
}

void TestKeyboard::arrowsMoveOnTheBoard_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<Qt::Key>("arrow");
    QTest::addColumn<int>("expected");
    QTest::newRow("right one cell") << 26 << Qt::Key_Right << 27;
    QTest::newRow("down one cell") << 26 << Qt::Key_Down << 31;
    QTest::newRow("left one cell") << 38 << Qt::Key_Left << 37;
    QTest::newRow("up one cell") << 38 << Qt::Key_Up << 33;
    QTest::newRow("left edge stays") << 41 << Qt::Key_Left << 41;
    QTest::newRow("top edge stays") << 28 << Qt::Key_Up << 28;
    QTest::newRow("right edge stays") << 45 << Qt::Key_Right << 45;
    QTest::newRow("bottom edge stays") << 50 << Qt::Key_Down << 50;
    QTest::newRow("a house's number, within the row") << 37 << Qt::Key_5 << 40;
    QTest::newRow("house 1 from the row's end") << 45 << Qt::Key_1 << 41;
}

void TestKeyboard::arrowsMoveOnTheBoard()
{
    QFETCH(int, start);
    QFETCH(Qt::Key, arrow);
    QFETCH(int, expected);
    f->cell(start)->setFocus(Qt::OtherFocusReason);
    key(arrow);
    QCOMPARE(focus(), f->cell(expected));
}

void TestKeyboard::boardRemembersItsCell()
{
    // GIVEN the board entered for the first time
    tabIntoThePalette();
    key(Qt::Key_Tab);
    QCOMPARE(focus(), f->cell(26));
    // WHEN the focus moves to another cell, leaves the board and comes back
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(stop(), u"GroupBox1"_s);
    key(Qt::Key_Tab);
    // THEN it lands on the cell it left
    QCOMPARE(focus(), f->cell(32));
}

void TestKeyboard::groupGivenTheFocusHandsItOn_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("picture");
    QTest::newRow("palette") << u"GroupBox1"_s << u"Image02"_s;
    QTest::newRow("board") << u"GroupBox2"_s << u"Image31"_s;
}

void TestKeyboard::groupGivenTheFocusHandsItOn()
{
    QFETCH(QString, group);
    QFETCH(QString, picture);
    // GIVEN the first item gone and the board left on its second row
    f->place(kWhiteHouse, 30);
    f->cell(31)->setFocus(Qt::OtherFocusReason);
    f->find(u"Edit1"_s)->setFocus(Qt::OtherFocusReason);
    // WHEN the group itself is given the focus, as an assistive tool may do
    f->find(group)->setFocus(Qt::OtherFocusReason);
    // THEN the picture it would open at holds it
    QCOMPARE(focus(), f->find(picture));
}

void TestKeyboard::pickAndPutPlacesTheItem_data()
{
    QTest::addColumn<Qt::Key>("action");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("score");
    QTest::newRow("Space on the right cell") << Qt::Key_Space << 26 << 4;
    QTest::newRow("Return on a wrong cell") << Qt::Key_Return << 30 << -1;
    QTest::newRow("keypad Enter on the right cell") << Qt::Key_Enter << 26 << 4;
}

void TestKeyboard::pickAndPutPlacesTheItem()
{
    QFETCH(Qt::Key, action);
    QFETCH(int, cell);
    QFETCH(int, score);
    PictureBox *item = f->find<PictureBox>(name(kYellowHouse));
    item->setFocus(Qt::OtherFocusReason);
    key(action);
    QCOMPARE(picked(), kYellowHouse);
    QVERIFY(showsTakenMark(item));
    QVERIFY(!showsTakenMark(f->item(kWhiteHouse)));

    f->cell(cell)->setFocus(Qt::OtherFocusReason);
    key(action);

    QCOMPARE(f->state.PlaceCount(), 1);
    QCOMPARE(f->state.Score(), score);
    QCOMPARE(f->text(u"lblErrors"_s), u"Сумма очков=%1"_s.arg(score));
    QCOMPARE(f->cell(cell)->toolTip(), itemText(kYellowHouse));
    QCOMPARE(f->find<PictureBox>(name(cell))->picture().cacheKey(), item->picture().cacheKey());
    QVERIFY(item->isHidden());
    QCOMPARE(focus(), f->cell(cell));
    QCOMPARE(picked(), 0);
    QVERIFY(!item->isTaken());
}

void TestKeyboard::pickingAnotherItemReplacesThePick()
{
    f->item(kYellowHouse)->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Space);
    key(Qt::Key_Left);
    key(Qt::Key_Space);
    QCOMPARE(picked(), kBlueHouse);
    QVERIFY(!showsTakenMark(f->item(kYellowHouse)));
    QVERIFY(showsTakenMark(f->item(kBlueHouse)));

    f->cell(27)->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Space);
    QCOMPARE(f->state.PlaceCount(), 1);
    QCOMPARE(f->cell(27)->toolTip(), itemText(kBlueHouse));
    QVERIFY(f->item(kYellowHouse)->isVisible());
}

void TestKeyboard::putOnACellWithNothingPickedDoesNothing()
{
    f->cell(26)->setFocus(Qt::OtherFocusReason);
    for (Qt::Key action : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        key(action);
    QCOMPARE(f->state.PlaceCount(), 0);
    QCOMPARE(f->cell(26)->toolTip(), QString());
    QCOMPARE(focus(), f->cell(26));
}

void TestKeyboard::pickIsPutBack_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("placements"); // what the way of putting back placed itself
    QTest::newRow("Escape") << u"escape"_s << 0;
    QTest::newRow("Escape with the focus on a field") << u"escapeInField"_s << 0;
    QTest::newRow("Escape with the focus on the page tabs") << u"escapeInTabs"_s << 0;
    QTest::newRow("another window activated") << u"deactivate"_s << 0;
    QTest::newRow("Сброс") << u"reset"_s << 0;
    QTest::newRow("the item dropped by mouse meanwhile") << u"mouse"_s << 1;
    QTest::newRow("the page turned by Ctrl+Tab") << u"page"_s << 0;
}

void TestKeyboard::pickIsPutBack()
{
    QFETCH(QString, how);
    QFETCH(int, placements);
    PictureBox *item = f->find<PictureBox>(name(kYellowHouse));
    item->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Space);
    QVERIFY(item->isTaken());

    if (how == u"escape") {
        key(Qt::Key_Escape);
    } else if (how == u"escapeInField") {
        key(Qt::Key_Tab); // on to the board
        key(Qt::Key_Tab); // on to «Закрыть»
        key(Qt::Key_Tab); // on to «Фамилия»
        QCOMPARE(focus(), f->find(u"Edit_Family"_s));
        key(Qt::Key_Escape);
    } else if (how == u"escapeInTabs") {
        f->find<QTabWidget>(u"PageControl1"_s)->tabBar()->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_Escape);
    } else if (how == u"deactivate") {
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!f->window->isActiveWindow());
    }
    if (how == u"reset")
        QTest::mouseClick(f->find(u"btnClean"_s), Qt::LeftButton);
    else if (how == u"mouse")
        f->place(kYellowHouse, 26);
    else if (how == u"page")
        key(Qt::Key_Tab, Qt::ControlModifier);

    QCOMPARE(picked(), 0);
    QVERIFY(!item->isTaken());
    QCOMPARE(f->state.PlaceCount(), placements);
    // Back on the board, a put-down finds nothing in hand: the item is never placed twice.
    f->find<QTabWidget>(u"PageControl1"_s)->setCurrentIndex(1);
    f->cell(30)->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Space);
    QCOMPARE(f->state.PlaceCount(), placements);
    QCOMPARE(f->cell(30)->toolTip(), QString());
}

void TestKeyboard::focusMovesOnWhenTheFocusedItemIsPlacedByMouse()
{
    f->item(kYellowHouse)->setFocus(Qt::OtherFocusReason);
    f->place(kYellowHouse, 26);
    QCOMPARE(focus(), f->item(kYellowHouse + 1));
    // The last item of the palette hands the focus back to the one before it.
    f->item(25)->setFocus(Qt::OtherFocusReason);
    f->place(25, 50);
    QCOMPARE(focus(), f->item(24));
}

void TestKeyboard::focusFrameOnlyForKeyboardFocus_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("focused"); // the picture holding the focus afterwards
    QTest::addColumn<bool>("frame");
    QTest::newRow("Tab into the palette") << u"tab"_s << u"Image01"_s << true;
    QTest::newRow("arrow on the board") << u"arrow"_s << u"Image27"_s << true;
    QTest::newRow("mouse press without Alt on the focused item")
        << u"press"_s << u"Image01"_s << false;
    QTest::newRow("mouse drag of another item") << u"drag"_s << u"Image01"_s << false;
    QTest::newRow("page tab clicked back by mouse") << u"tabbar"_s << u"Image27"_s << false;
    QTest::newRow("finger tap on the focused item") << u"finger"_s << u"Image01"_s << false;
    QTest::newRow("arrow after a mouse press") << u"pressThenArrow"_s << u"Image02"_s << true;
}

void TestKeyboard::focusFrameOnlyForKeyboardFocus()
{
    QFETCH(QString, how);
    QFETCH(QString, focused);
    QFETCH(bool, frame);
    // Before the keyboard has moved, no picture shows a frame.
    for (int number = 1; number <= 50; ++number)
        QVERIFY2(!showsFocusFrame(f->find(name(number))), qPrintable(name(number)));

    tabIntoThePalette();
    if (how == u"arrow") {
        key(Qt::Key_Tab);
        key(Qt::Key_Right);
    } else if (how == u"press" || how == u"pressThenArrow") {
        QTest::mouseClick(f->item(1), Qt::LeftButton, Qt::NoModifier, QPoint(25, 25));
        if (how == u"pressThenArrow")
            key(Qt::Key_Right);
    } else if (how == u"drag") {
        f->place(kYellowHouse, 26);
    } else if (how == u"finger") {
        static QPointingDevice *touchScreen = QTest::createTouchDevice();
        const QPoint at = f->window->mapFromGlobal(f->item(1)->mapToGlobal(QPoint(25, 25)));
        QTest::touchEvent(f->window.get(), touchScreen).press(0, at);
        QTest::touchEvent(f->window.get(), touchScreen).release(0, at);
    } else if (how == u"tabbar") {
        key(Qt::Key_Tab);
        key(Qt::Key_Right);
        key(Qt::Key_Tab, Qt::ControlModifier);
        auto *tabs = f->find<QTabWidget>(u"PageControl1"_s)->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
        QCOMPARE(f->find<QTabWidget>(u"PageControl1"_s)->currentIndex(), 1);
    }

    QCOMPARE(focus(), f->find(focused));
    QCOMPARE(showsFocusFrame(f->find(focused)), frame);
    // Only ever the focused picture.
    for (int number = 1; number <= 50; ++number) {
        if (name(number) != focused)
            QVERIFY2(!showsFocusFrame(f->find(name(number))), qPrintable(name(number)));
    }
}

void TestKeyboard::focusFrameStaysOffThroughAWholeMouseGame()
{
    // GIVEN the focus left in a clue box of the conditions page, then the solution page opened
    auto *pages = f->find<QTabWidget>(u"PageControl1"_s);
    pages->setCurrentIndex(0);
    QTest::mouseClick(f->find(u"Memo3"_s), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    pages->setCurrentIndex(1);
    // WHEN the whole attempt is played by mouse, each item pressed where it lies
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        f->place(slot, cellOf(slot));
        // THEN no picture ever shows the keyboard's frame: no key was pressed
        for (int number = 1; number <= 50; ++number) {
            QVERIFY2(!f->find<PictureBox>(name(number))->hasFocusFrame(),
                     qPrintable(u"%1 after placing %2"_s.arg(name(number), name(slot))));
        }
    }
    QCOMPARE(f->text(u"lblAnswer"_s), u"ОТВЕТ ВЕРНЫЙ!"_s);
}

void TestKeyboard::wholeGameByKeyboard_data()
{
    QTest::addColumn<QList<int>>("swapped"); // two slots whose cells are swapped
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<int>("score");
    QTest::addColumn<bool>("photograph");
    QTest::newRow("won") << QList<int>{} << u"ОТВЕТ ВЕРНЫЙ!"_s << 100 << false;
    QTest::newRow("lost with two houses swapped")
        << QList<int>{kWhiteHouse, kBlueHouse} << u"ОТВЕТ НЕВЕРНЫЙ!"_s << 90 << true;
}

void TestKeyboard::wholeGameByKeyboard()
{
    QFETCH(QList<int>, swapped);
    QFETCH(QString, verdict);
    QFETCH(int, score);
    QFETCH(bool, photograph);
    std::array<int, 26> target{};
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
        target[slot] = cellOf(slot);
    if (!swapped.isEmpty())
        std::swap(target[swapped[0]], target[swapped[1]]);

    tabIntoThePalette();
    // Placing in palette order, the palette always opens at the item to place next.
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        QCOMPARE(focus(), f->item(slot));
        key(Qt::Key_Space);
        key(Qt::Key_Tab);
        arrowsTo(target[slot]);
        key(Qt::Key_Space);
        QCOMPARE(f->cell(target[slot])->toolTip(), itemText(slot));
        if (slot < kLastSlot)
            key(Qt::Key_Tab, Qt::ShiftModifier);
    }

    QCOMPARE(f->text(u"lblAnswer"_s), verdict);
    QVERIFY(f->shown(u"lblAnswer"_s));
    QCOMPARE(f->text(u"lblErrors"_s), u"Сумма очков=%1"_s.arg(score));
    QCOMPARE(f->shown(u"imgKveldor"_s), photograph);
    // The empty palette is no stop any more: Shift+Tab from the board passes over it.
    key(Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(stop() != u"GroupBox1"_s && stop() != u"GroupBox2"_s);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"

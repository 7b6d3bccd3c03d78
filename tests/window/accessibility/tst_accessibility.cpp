// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What screen readers get through Qt's accessibility interface: the names and roles of the
// controls, decoration and hidden controls left out of the tree, the announcement of each move,
// and no event about a control out of sight. The real desktop bridge is exercised by tst_atspi.py,
// Orca itself by tst_orca.py.
#include "../windowfixture.h"
#include "accessibility.h"
#include "announcer.h"
#include "catalogue.h"
#include "hand.h"
#include "oracle.h"
#include "spokentexts.h"

#include <QAccessible>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <utility>
#include <vector>

using kveldor::testing::WindowFixture;

namespace {

QAccessibleInterface *face(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *iface = face(widget);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no accessible interface>");
}

// One event as a screen reader would get it: its kind, its object and the object's name then
// (for an announcement, the message it carries).
struct Heard
{
    QAccessible::Event type;
    QObject *object;
    QString name;
    QString asked; // the name of the control the listener asks of at each event, then
};

// Records every accessibility event that would reach the platform's bridge while it lives, in its
// place. Qt sends events only while a bridge is on, hence the test runs under a11y-session.sh.
class Listener
{
public:
    Listener()
    {
        s_heard = &m_heard;
        s_previous = QAccessible::installUpdateHandler(&Listener::hear);
    }
    ~Listener()
    {
        QAccessible::installUpdateHandler(s_previous);
        s_heard = nullptr;
        s_asked = nullptr;
    }
    void clear() { m_heard.clear(); }
    // Asks `control` its name at every event from now on, as a reader would the moment it hears.
    void askAtEachEvent(QObject *control) { s_asked = control; }
    // The names `object` was given by events of `type`, in order.
    QStringList names(QAccessible::Event type, QObject *object) const
    {
        QStringList list;
        for (const Heard &heard : m_heard) {
            if (heard.type == type && heard.object == object)
                list << heard.name;
        }
        return list;
    }
    // The messages a reader is told by the announcer's line `line`, in order. From Qt 6.8 on they
    // are its announcements, and the line never shows: Orca 48 would say «уведомление» and the
    // name it kept of the line, the message before, so a showing is listed as what it would say.
    // Before Qt 6.8, the line's name each time it shows.
    QStringList announced(QObject *line) const
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QStringList list;
        for (const Heard &heard : m_heard) {
            if (heard.object != line)
                continue;
            if (heard.type == QAccessible::Announcement)
                list << heard.name;
            else if (heard.type == QAccessible::ObjectShow)
                list << QStringLiteral("the line shown, named \"%1\"").arg(heard.name);
        }
        return list;
#else
        return names(QAccessible::ObjectShow, line);
#endif
    }

    // What a reader is told, in order: the announcer's messages ("say: …", by announced())
    // and the focus coming to a control ("focus: " and its name).
    // With `renamed`, its name changes too ("renamed: " and the new name).
    QStringList toldInOrder(QObject *line, QObject *renamed = nullptr) const
    {
        QStringList list;
        for (const Heard &heard : m_heard) {
            if (renamed && heard.object == renamed && heard.type == QAccessible::NameChanged) {
                list << QStringLiteral("renamed: ") + heard.name;
                continue;
            }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            const bool said = heard.object == line && heard.type == QAccessible::Announcement;
#else
            const bool said = heard.object == line && heard.type == QAccessible::ObjectShow;
#endif
            if (said)
                list << QStringLiteral("say: ") + heard.name;
            else if (heard.type == QAccessible::Focus)
                list << QStringLiteral("focus: ") + heard.name;
        }
        return list;
    }

    // What a reader is told of a placement of `item` on `cell`, in order: the item hidden
    // ("hidden: " and its name), the cell renamed ("renamed: " and its new name), each message
    // ("say: " and the message, then what the cell was named as it went out) and the focus.
    QStringList placementInOrder(QObject *line, QObject *item, QObject *cell) const
    {
        QStringList list;
        for (const Heard &heard : m_heard) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            const bool said = heard.object == line && heard.type == QAccessible::Announcement;
#else
            const bool said = heard.object == line && heard.type == QAccessible::ObjectShow;
#endif
            if (said)
                list << QStringLiteral("say: %1 (the cell named \"%2\")")
                            .arg(heard.name, heard.asked);
            else if (heard.object == item && heard.type == QAccessible::ObjectHide)
                list << QStringLiteral("hidden: ") + heard.name;
            else if (heard.object == cell && heard.type == QAccessible::NameChanged)
                list << QStringLiteral("renamed: ") + heard.name;
            else if (heard.type == QAccessible::Focus)
                list << QStringLiteral("focus: ") + heard.name;
        }
        return list;
    }

private:
    static QString nameOf(QObject *object)
    {
        QAccessibleInterface *iface =
            object ? QAccessible::queryAccessibleInterface(object) : nullptr;
        return iface ? iface->text(QAccessible::Name) : QString();
    }

    // Records the event, then hands it on to the window's own handler, which sends readers what
    // comes after it (the new name of an item the focus left, after the focus).
    static void hear(QAccessibleEvent *event)
    {
        record(event);
        if (s_previous)
            s_previous(event);
    }
    static void record(QAccessibleEvent *event)
    {
        if (!kveldor::accessibility::reachesReaders(*event))
            return;
        const QString asked = nameOf(s_asked);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement) {
            s_heard->push_back({event->type(), event->object(),
                                static_cast<QAccessibleAnnouncementEvent *>(event)->message(),
                                asked});
            return;
        }
#endif
        QAccessibleInterface *iface = event->accessibleInterface();
        s_heard->push_back({event->type(), event->object(),
                            iface ? iface->text(QAccessible::Name) : QString(), asked});
    }

    static inline std::vector<Heard> *s_heard = nullptr;
    static inline QObject *s_asked = nullptr;
    static inline QAccessible::UpdateHandler s_previous = nullptr;
    std::vector<Heard> m_heard;
};

using Drops = std::vector<std::pair<int, int>>; // (palette slot, cell) in the order placed

// The whole board filled from the answer key, with the items of `swapped` cells exchanged.
Drops wholeGame(const std::vector<std::pair<int, int>> &swapped = {})
{
    Drops drops;
    for (int cell = kveldor::kFirstCell; cell <= kveldor::kLastCell; ++cell) {
        int target = cell;
        for (const auto &[a, b] : swapped)
            target = target == a ? b : target == b ? a : target;
        drops.push_back({kveldor::slotOfText(kveldor::oracle::solution()[cell - kveldor::kFirstCell]), target});
    }
    return drops;
}

} // namespace

Q_DECLARE_METATYPE(Drops)

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void controlIsNamed_data();
    void controlIsNamed();
    void decorationIsLeftOut_data();
    void decorationIsLeftOut();
    void cellIsNamedByWhatItHolds_data();
    void cellIsNamedByWhatItHolds();
    void resetEmptiesTheCellsAndSaysSo();
    void pickedItemSaysSo_data();
    void pickedItemSaysSo();
    void moveIsAnnounced_data();
    void moveIsAnnounced();
    void resultComesBeforeTheFocusItMoves_data();
    void resultComesBeforeTheFocusItMoves();
    void focusedCellsNewNameComesAfterTheVerdict();
    void placementIsShownBeforeItIsSaid_data();
    void placementIsShownBeforeItIsSaid();
    void resultIsAnnouncedAndNeverTheRunningScore_data();
    void resultIsAnnouncedAndNeverTheRunningScore();
    void boardIsAGroupOfCellsInReadingOrder();
    void pagesHolderIsANamelessFiller();
    void statusBarRepeatsTheLastMove();
    void cellsSayThemselvesAlone();
    void readersKeysNeverActInTheGame_data();
    void readersKeysNeverActInTheGame();
    void gridsTellTheirKeysAsTheyAreEntered_data();
    void gridsTellTheirKeysAsTheyAreEntered();
    void closeSaysItEndsTheGame_data();
    void closeSaysItEndsTheGame();
    void textBoxIsHeardWholeOnFocus_data();
    void textBoxIsHeardWholeOnFocus();
    void focusedItemsNewNameIsToldOnceTheFocusLeaves();
};

void TestAccessibility::initTestCase()
{
    // The bridge switches itself on once it has reached the accessibility bus.
    QVERIFY2(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000),
             "Qt's accessibility bridge is off: run the test under tests/window/accessibility/a11y-session.sh");
}

void TestAccessibility::controlIsNamed_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    for (int slot = kveldor::kFirstSlot; slot <= kveldor::kLastSlot; ++slot) {
        const QString control = QStringLiteral("Image%1").arg(slot, 2, 10, QLatin1Char('0'));
        QTest::newRow(qPrintable(control))
            << control << kveldor::itemText(slot) << int(QAccessible::ListItem);
    }
    // Cells: the house is the column counted from 1, then what the row holds.
    QTest::newRow("Image26, top left")
        << "Image26" << QStringLiteral(u"Дом 1, цвет дома: пусто") << int(QAccessible::ListItem);
    QTest::newRow("Image30, top right")
        << "Image30" << QStringLiteral(u"Дом 5, цвет дома: пусто") << int(QAccessible::ListItem);
    QTest::newRow("Image37, house 2 row 3")
        << "Image37" << QStringLiteral(u"Дом 2, животное: пусто") << int(QAccessible::ListItem);
    QTest::newRow("Image50, bottom right")
        << "Image50" << QStringLiteral(u"Дом 5, сигареты: пусто") << int(QAccessible::ListItem);
    QTest::newRow("GroupBox1") << "GroupBox1" << QStringLiteral(u"Картинки")
                               << int(QAccessible::Grouping);
    QTest::newRow("GroupBox2") << "GroupBox2" << QStringLiteral(u"Доска")
                               << int(QAccessible::Grouping);
    QTest::newRow("Memo1") << "Memo1" << QStringLiteral(u"Введение")
                           << int(QAccessible::EditableText);
    QTest::newRow("Memo2") << "Memo2" << QStringLiteral(u"Общие условия")
                           << int(QAccessible::EditableText);
    QTest::newRow("Memo3") << "Memo3" << QStringLiteral(u"Подсказки с 1 по 8")
                           << int(QAccessible::EditableText);
    QTest::newRow("Memo4") << "Memo4" << QStringLiteral(u"Подсказки с 9 по 15")
                           << int(QAccessible::EditableText);
    QTest::newRow("Memo5") << "Memo5" << QStringLiteral(u"Подсказки")
                           << int(QAccessible::EditableText);
    QTest::newRow("Edit_Family") << "Edit_Family" << QStringLiteral(u"Фамилия:")
                                 << int(QAccessible::EditableText);
    QTest::newRow("Edit_School") << "Edit_School" << QStringLiteral(u"Школа:")
                                 << int(QAccessible::EditableText);
    QTest::newRow("Edit1") << "Edit1" << QStringLiteral(u"Класс:")
                           << int(QAccessible::EditableText);
    QTest::newRow("btnExit") << "btnExit" << QStringLiteral(u"Закрыть") << int(QAccessible::Button);
    QTest::newRow("btnClose") << "btnClose" << QStringLiteral(u"Закрыть")
                              << int(QAccessible::Button);
    QTest::newRow("btnClean") << "btnClean" << QStringLiteral(u"Сброс") << int(QAccessible::Button);
    QTest::newRow("Label3, the heading")
        << "Label3" << QStringLiteral(u"Задача Квелдора") << int(QAccessible::StaticText);
    QTest::newRow("Image1, the portrait")
        << "Image1" << QStringLiteral(u"Портрет Л. Квелдора") << int(QAccessible::Graphic);
    QTest::newRow("imgKveldor") << "imgKveldor" << QStringLiteral(u"Л. Квелдор строит гримасу")
                                << int(QAccessible::Graphic);
    // The window with its title, and the pages named as their tabs.
    QTest::newRow("fKveldor, the window")
        << "fKveldor" << QStringLiteral(u"Задача Квелдора") << int(QAccessible::Window);
    QTest::newRow("TabSheet1") << "TabSheet1" << QStringLiteral(u"Условия задачи")
                               << int(QAccessible::PageTab);
    QTest::newRow("TabSheet2") << "TabSheet2" << QStringLiteral(u"Решение и результаты")
                               << int(QAccessible::PageTab);
    // The announcements: a nameless line until the first move, in a status bar.
    QTest::newRow("announcement") << "announcement" << QString() << int(QAccessible::Notification);
    QTest::newRow("announcerBar") << "announcerBar" << QString() << int(QAccessible::StatusBar);
}

void TestAccessibility::controlIsNamed()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    WindowFixture f;
    QAccessibleInterface *iface =
        face(control == QLatin1String("fKveldor") ? f.window.get() : f.find(control));
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(int(iface->role()), role);
}

void TestAccessibility::decorationIsLeftOut_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("decoration");
    QTest::addColumn<bool>("forGood"); // decoration, not a control hidden for now
    QTest::newRow("the heading's aqua copy") << "TabSheet1"
                                             << "Label2" << true;
    QTest::newRow("the blank the cells are reset from") << "GroupBox1"
                                                        << "Image51" << true;
    QTest::newRow("the hidden score line") << "GroupBox1"
                                           << "lblErrors" << false;
    QTest::newRow("the hidden photograph") << "GroupBox1"
                                           << "imgKveldor" << false;
    QTest::newRow("the hidden finish line") << "TabSheet2"
                                            << "lblFinishTime" << false;
}

void TestAccessibility::decorationIsLeftOut()
{
    QFETCH(QString, container);
    QFETCH(QString, decoration);
    QFETCH(bool, forGood);
    WindowFixture f;
    QAccessibleInterface *parent = face(f.find(container));
    QWidget *hidden = f.find(decoration);
    // The container lists every child widget in sight, each where it says it is, and not this one.
    int widgets = 0;
    for (QObject *object : f.find(container)->children())
        widgets += object->isWidgetType() && object != hidden &&
                   !static_cast<QWidget *>(object)->isHidden();
    QVERIFY(parent->childCount() > 0);
    QCOMPARE(parent->childCount(), widgets);
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        QVERIFY(child);
        QVERIFY2(child->object() != hidden, qPrintable(decoration));
        QCOMPARE(parent->indexOfChild(child), i);
    }
    QCOMPARE(parent->indexOfChild(face(hidden)), -1);
    // Reached some other way, it is invisible; decoration is nameless too.
    QVERIFY(face(hidden)->state().invisible);
    if (forGood)
        QVERIFY(face(hidden)->text(QAccessible::Name).isEmpty());
}

void TestAccessibility::cellIsNamedByWhatItHolds_data()
{
    QTest::addColumn<Drops>("drops");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QStringList>("namesHeard"); // by the cell's name-change events

    QTest::newRow("right item") << Drops{{5, 28}} << 28
                                << QStringList{QStringLiteral(u"Дом 3, цвет дома: Красный дом")};
    QTest::newRow("wrong item") << Drops{{1, 26}} << 26
                                << QStringList{QStringLiteral(u"Дом 1, цвет дома: Белый дом")};
    QTest::newRow("another row") << Drops{{23, 48}} << 48
                                 << QStringList{QStringLiteral(u"Дом 3, сигареты: Pall Mall")};
    QTest::newRow("covered again") << Drops{{11, 37}, {12, 37}} << 37
                                   << QStringList{QStringLiteral(u"Дом 2, животное: Конь"),
                                                  QStringLiteral(u"Дом 2, животное: Кошка")};
    QTest::newRow("a drop elsewhere leaves it alone") << Drops{{1, 30}} << 29 << QStringList{};
}

void TestAccessibility::cellIsNamedByWhatItHolds()
{
    QFETCH(Drops, drops);
    QFETCH(int, cell);
    QFETCH(QStringList, namesHeard);
    WindowFixture f;
    Listener listener;
    const QString before = accessibleName(f.cell(cell));
    for (const auto &[slot, target] : drops)
        f.place(slot, target);
    QCOMPARE(listener.names(QAccessible::NameChanged, f.cell(cell)), namesHeard);
    QCOMPARE(accessibleName(f.cell(cell)), namesHeard.isEmpty() ? before : namesHeard.last());
}

void TestAccessibility::resetEmptiesTheCellsAndSaysSo()
{
    WindowFixture f;
    f.place(1, 30);
    f.place(6, 33);
    Listener listener;
    QTest::mouseClick(f.find(QStringLiteral("btnClean")), Qt::LeftButton);
    QCOMPARE(listener.names(QAccessible::NameChanged, f.cell(30)),
             QStringList{QStringLiteral(u"Дом 5, цвет дома: пусто")});
    QCOMPARE(listener.names(QAccessible::NameChanged, f.cell(33)),
             QStringList{QStringLiteral(u"Дом 3, жилец: пусто")});
    // What did not change is not announced: a reader would hear 48 names for nothing.
    QCOMPARE(listener.names(QAccessible::NameChanged, f.cell(26)), QStringList{});
    QCOMPARE(listener.names(QAccessible::NameChanged, f.item(2)), QStringList{});
    // The items are back under their own names.
    QCOMPARE(accessibleName(f.item(1)), QStringLiteral(u"Белый дом"));
    QCOMPARE(accessibleName(f.item(6)), QStringLiteral(u"Англичанин Дарнвуд"));
}

void TestAccessibility::pickedItemSaysSo_data()
{
    // Keys pressed with the focus on "Белый дом" (Image01), then maybe «Сброс» clicked, then
    // the focus given to "Жёлтый дом"; the names that Image01 and Image02 ("Голубой дом") are
    // heard to take, in order. A focused item's new name is heard once the focus has left it.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    const QString white = QStringLiteral(u"Белый дом");
    const QString whiteTaken = QStringLiteral(u"Белый дом, взята");
    const QString blueTaken = QStringLiteral(u"Голубой дом, взята");
    QTest::newRow("Space picks it up")
        << QList<int>{Qt::Key_Space} << false << QStringList{whiteTaken} << QStringList{};
    QTest::newRow("Enter picks it up")
        << QList<int>{Qt::Key_Return} << false << QStringList{whiteTaken} << QStringList{};
    QTest::newRow("Escape puts it back") << QList<int>{Qt::Key_Space, Qt::Key_Escape} << false
                                         << QStringList{white} << QStringList{};
    QTest::newRow("another pick replaces it")
        << QList<int>{Qt::Key_Space, Qt::Key_Right, Qt::Key_Space} << false
        << QStringList{whiteTaken, white} << QStringList{blueTaken};
    QTest::newRow("placed, it is taken no more")
        << QList<int>{Qt::Key_Space, Qt::Key_Tab, Qt::Key_Space} << false
        << QStringList{whiteTaken, white} << QStringList{};
    QTest::newRow("«Сброс» puts it back")
        << QList<int>{Qt::Key_Space} << true << QStringList{whiteTaken, white} << QStringList{};
}

void TestAccessibility::pickedItemSaysSo()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, reset);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.item(1)->setFocus(Qt::OtherFocusReason);
    Listener listener;
    for (int key : keys)
        QTest::keyClick(f.window->windowHandle(), Qt::Key(key));
    if (reset)
        QTest::mouseClick(f.find(QStringLiteral("btnClean")), Qt::LeftButton);
    f.item(3)->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(listener.names(QAccessible::NameChanged, f.item(1)), first);
    QCOMPARE(listener.names(QAccessible::NameChanged, f.item(2)), second);
    // What a reader asks for now is what it last heard.
    QCOMPARE(accessibleName(f.item(1)), first.last());
}

void TestAccessibility::moveIsAnnounced_data()
{
    // Keys pressed with the focus on "Белый дом" (Image01), then maybe a step by other means;
    // the messages the announcement line shows, in order.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QStringList>("messages");
    const QString pick = QStringLiteral(u"Взята картинка Белый дом.");
    const QString back = QStringLiteral(u"Картинка Белый дом возвращена на место.");
    QTest::newRow("a pick") << QList<int>{Qt::Key_Space} << QString() << QStringList{pick};
    QTest::newRow("Escape") << QList<int>{Qt::Key_Space, Qt::Key_Escape} << QString()
                            << QStringList{pick, back};
    QTest::newRow("Escape with nothing picked") << QList<int>{Qt::Key_Escape} << QString()
                                                << QStringList{};
    QTest::newRow("another pick")
        << QList<int>{Qt::Key_Space, Qt::Key_Right, Qt::Key_Space} << QString()
        << QStringList{pick, QStringLiteral(u"Взята картинка Голубой дом. ") + back};
    QTest::newRow("the same pick again") << QList<int>{Qt::Key_Space, Qt::Key_Space}
                                         << QString() << QStringList{pick};
    // What is in hand is said once, as the board is entered.
    const QString inHand = QStringLiteral(u"В руке картинка Белый дом.");

    QTest::newRow("a drop on the board's first cell")
        << QList<int>{Qt::Key_Space, Qt::Key_Tab, Qt::Key_Space} << QString()
        << QStringList{pick, inHand, QStringLiteral(u"Дом 1: Белый дом.")};
    QTest::newRow("a drop on a covered cell")
        << QList<int>{Qt::Key_Space, Qt::Key_Tab, Qt::Key_Right, Qt::Key_Space} << "cover"
        << QStringList{pick, inHand,
                       QStringLiteral(u"Дом 2: Белый дом вместо картинки Жёлтый дом.")};
    // The reset's own sentence says the picture is back.
    QTest::newRow("«Сброс»") << QList<int>{Qt::Key_Space} << "reset"
                             << QStringList{pick, QStringLiteral(
                                                      u"Доска очищена, все картинки снова в "
                                                      u"палитре. Количество попыток: 1.")};
    QTest::newRow("the page left") << QList<int>{Qt::Key_Space} << "leave"
                                   << QStringList{pick, back};
    // Short cues, and the keys that place or read with one key.
    QTest::newRow("an arrow at the palette's edge")
        << QList<int>{Qt::Key_Left} << QString() << QStringList{QStringLiteral(u"Край палитры.")};
    QTest::newRow("an arrow at the board's edge")
        << QList<int>{Qt::Key_Tab, Qt::Key_Up} << QString()
        << QStringList{QStringLiteral(u"Край доски.")};
    QTest::newRow("Space on a cell with nothing in hand")
        << QList<int>{Qt::Key_Tab, Qt::Key_Space} << QString()
        << QStringList{QStringLiteral(u"Картинка не взята.")};
    const QString byNumber =
        QStringLiteral(u"Дом 3: Белый дом.");
    QTest::newRow("a house's number on the palette")
        << QList<int>{Qt::Key_3} << QString() << QStringList{byNumber};
    QTest::newRow("0 on the board reads its row")
        << QList<int>{Qt::Key_3, Qt::Key_Tab, Qt::Key_0} << QString()
        << QStringList{byNumber, QStringLiteral(u"Цвет дома: дом 1 пусто, дом 2 пусто, дом 3 "
                                                u"Белый дом, дом 4 пусто, дом 5 пусто.")};
    // Placed by the mouse, the picked item is told of by its drop alone (the focus it moves on
    // is told after it, by the focus itself).
    QTest::newRow("placed by the mouse")
        << QList<int>{Qt::Key_Space} << "mouse"
        << QStringList{pick, QStringLiteral(u"Дом 5: Белый дом.")};
}

void TestAccessibility::moveIsAnnounced()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, then);
    QFETCH(QStringList, messages);
    WindowFixture f;
    if (then == QLatin1String("cover"))
        f.place(3, 27); // "Жёлтый дом" on house 2, by the mouse
    QWidget *line = kveldor::Announcer::of(f.window.get())->line();
    f.item(1)->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    Listener listener;
    for (int key : keys)
        QTest::keyClick(f.window->windowHandle(), Qt::Key(key));
    QCoreApplication::processEvents();
    if (then == QLatin1String("reset"))
        QTest::mouseClick(f.find(QStringLiteral("btnClean")), Qt::LeftButton);
    else if (then == QLatin1String("leave"))
        f.window->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
    else if (then == QLatin1String("mouse"))
        f.place(1, 30);
    QCoreApplication::processEvents();
    // One message per input, each heard once, and no word of it otherwise.
    QCOMPARE(listener.announced(line), messages);
    QCOMPARE(listener.names(QAccessible::NameChanged, line), QStringList{});
}

void TestAccessibility::resultComesBeforeTheFocusItMoves_data()
{
    // A placement that takes the focus on, by a house's digit on the palette: the placement is
    // told first, then the focus where it went, once.
    QTest::addColumn<Drops>("before"); // placed by the mouse first
    QTest::addColumn<int>("slot");     // then the digit on this item
    QTest::addColumn<int>("digit");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("on to the next picture")
        << Drops{} << 1 << 3
        << QStringList{QStringLiteral(u"say: Дом 3: Белый дом."),
                       QStringLiteral(u"focus: Голубой дом")};
    // The last one: the verdict, and «Сброс» takes the focus.
    Drops all = wholeGame();
    const auto [lastSlot, lastCell] = all.back();
    all.pop_back();
    QTest::newRow("the last picture") << all << lastSlot << (lastCell - 26) % 5 + 1
                                      << QStringList{QStringLiteral("say: ОТВЕТ ВЕРНЫЙ!"),
                                                     QStringLiteral(u"focus: Сброс")};
}

void TestAccessibility::resultComesBeforeTheFocusItMoves()
{
    QFETCH(Drops, before);
    QFETCH(int, slot);
    QFETCH(int, digit);
    QFETCH(QStringList, told);
    WindowFixture f;
    for (const auto &[s, cell] : before)
        f.place(s, cell);
    QWidget *line = kveldor::Announcer::of(f.window.get())->line();
    f.item(slot)->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    Listener listener;
    QTest::keyClick(f.window->windowHandle(), Qt::Key(Qt::Key_0 + digit));
    QTRY_COMPARE(listener.toldInOrder(line).size(), 2);
    QStringList heard = listener.toldInOrder(line);
    // The verdict's message goes on with its lines: only its start is typed here.
    if (heard[0].startsWith(told[0]))
        heard[0] = told[0];
    QCOMPARE(heard, told);
}

void TestAccessibility::focusedCellsNewNameComesAfterTheVerdict()
{
    // The 25th picture put by Space on the focused cell: the verdict first (the placement last
    // in it), then the cell's new name, which Orca 48 speaks by itself.
    WindowFixture f;
    Drops all = wholeGame();
    const auto [slot, cell] = all.back();
    all.pop_back();
    for (const auto &[s, c] : all)
        f.place(s, c);
    QWindow *window = f.window->windowHandle();
    f.item(slot)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(window, Qt::Key_Space);
    f.cell(cell)->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    QWidget *line = kveldor::Announcer::of(f.window.get())->line();
    Listener listener;
    QTest::keyClick(window, Qt::Key_Space);
    QTRY_COMPARE(listener.toldInOrder(line, f.cell(cell)).size(), 2);
    const QStringList told = listener.toldInOrder(line, f.cell(cell));
    QVERIFY2(told[0].startsWith(QStringLiteral("say: ОТВЕТ ВЕРНЫЙ!")), qPrintable(told[0]));
    QCOMPARE(told[1], QStringLiteral(u"renamed: Дом 5, сигареты: Winfield"));
}

void TestAccessibility::placementIsShownBeforeItIsSaid_data()
{
    // "Белый дом" (Image01) put on its own row by keys: whatever a reader is told, the page shows
    // already. A cell without the focus is renamed (as it shows the picture) and the item hides
    // before the words; the focused cell is told of after them (the result first), but is named
    // anew when they go out.
    QTest::addColumn<QList<int>>("before"); // pressed on Image01 first
    QTest::addColumn<int>("key");           // then the placing key
    QTest::addColumn<int>("cell");
    QTest::addColumn<QStringList>("told");
    const QString hidden = QStringLiteral(u"hidden: Белый дом");
    const QString onHouse1 = QStringLiteral(u"Дом 1, цвет дома: Белый дом");
    const QString onFocused =
        QStringLiteral(u"say: Дом 1: Белый дом. (the cell named \"%1\")").arg(onHouse1);
    QTest::newRow("a house's number on the palette")
        << QList<int>{} << int(Qt::Key_3) << 28
        << QStringList{QStringLiteral(u"renamed: Дом 3, цвет дома: Белый дом"), hidden,
                       QStringLiteral(u"say: Дом 3: Белый дом. (the cell named "
                                      u"\"Дом 3, цвет дома: Белый дом\")"),
                       QStringLiteral(u"focus: Голубой дом")};
    for (const auto &[name, key] : {std::pair{"Space", Qt::Key_Space}, {"Enter", Qt::Key_Return}})
        QTest::newRow(qPrintable(QStringLiteral("%1 on the focused cell").arg(QLatin1String(name))))
            << QList<int>{Qt::Key_Space, Qt::Key_Tab} << int(key) << 26
            << QStringList{hidden, onFocused, QStringLiteral("renamed: ") + onHouse1};
}

void TestAccessibility::placementIsShownBeforeItIsSaid()
{
    QFETCH(QList<int>, before);
    QFETCH(int, key);
    QFETCH(int, cell);
    QFETCH(QStringList, told);
    WindowFixture f;
    QWindow *window = f.window->windowHandle();
    f.item(1)->setFocus(Qt::OtherFocusReason);
    for (int k : before)
        QTest::keyClick(window, Qt::Key(k));
    QCoreApplication::processEvents();
    QWidget *line = kveldor::Announcer::of(f.window.get())->line();
    Listener listener;
    listener.askAtEachEvent(f.cell(cell));
    QTest::keyClick(window, Qt::Key(key));
    QTRY_COMPARE(listener.placementInOrder(line, f.item(1), f.cell(cell)).size(), told.size());
    QCOMPARE(listener.placementInOrder(line, f.item(1), f.cell(cell)), told);
}

void TestAccessibility::resultIsAnnouncedAndNeverTheRunningScore_data()
{
    QTest::addColumn<Drops>("drops");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("score");
    QTest::newRow("right") << wholeGame() << QStringLiteral(u"ОТВЕТ ВЕРНЫЙ!")
                           << QStringLiteral(u"Сумма очков=100");
    // Two cells exchanged: 23 right (+92), 2 wrong (-2).
    QTest::newRow("wrong") << wholeGame({{26, 30}}) << QStringLiteral(u"ОТВЕТ НЕВЕРНЫЙ!")
                           << QStringLiteral(u"Сумма очков=90");
}

void TestAccessibility::resultIsAnnouncedAndNeverTheRunningScore()
{
    QFETCH(Drops, drops);
    QFETCH(QString, verdict);
    QFETCH(QString, score);
    WindowFixture f;
    QWidget *errors = f.find(QStringLiteral("lblErrors"));
    kveldor::Announcer *announcer = kveldor::Announcer::of(f.window.get());
    Listener listener;
    for (size_t i = 0; i + 1 < drops.size(); ++i) {
        f.place(drops[i].first, drops[i].second);
        QCoreApplication::processEvents();
        // Nothing of the score line before the verdict: it waits hidden, and so do its events.
        QCOMPARE(listener.names(QAccessible::NameChanged, errors), QStringList{});
        QVERIFY2(!announcer->lastMessage().contains(u"очков"),
                 qPrintable(announcer->lastMessage()));
    }
    const auto [slot, cell] = drops.back();
    f.place(slot, cell);
    QCoreApplication::processEvents();
    // The verdict first of all, then the lines as the page now shows them, in its order, then
    // the last drop (the plan's last is Winfield, on house 5).
    QCOMPARE(std::pair(slot, cell), std::pair(25, 50));
    const QString expected = QStringLiteral(u"%1 %2. %3. %4. %5. Дом 5: Winfield.")
                                 .arg(verdict, score, f.text(QStringLiteral("lblPopytka")),
                                      f.text(QStringLiteral("lblFinishTime")),
                                      f.text(QStringLiteral("lblTotalTime")));
    QCOMPARE(listener.announced(announcer->line()).last(), expected);
    QCOMPARE(f.text(QStringLiteral("lblPopytka")), QStringLiteral(u"Количество попыток: 1"));
    // The score line itself shows now, a plain label in sight.
    QCOMPARE(listener.names(QAccessible::ObjectShow, errors), QStringList{score});
}

void TestAccessibility::pagesHolderIsANamelessFiller()
{
    // Between the tab widget and each page lies whatever Qt holds the pages in: readers pass it
    // over, as a nameless filler (not the layered pane Qt makes of it), and each page is still
    // named as its tab. Found from the pages, with no class or name of Qt's own.
    WindowFixture f;
    auto *tabs = f.find<QTabWidget>(QStringLiteral("PageControl1"));
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget *page = tabs->widget(i);
        int between = 0;
        for (QWidget *holder = page->parentWidget(); holder && holder != tabs;
             holder = holder->parentWidget(), ++between) {
            QAccessibleInterface *iface = face(holder);
            QVERIFY(iface);
            QVERIFY2(iface->role() == QAccessible::Client &&
                         iface->text(QAccessible::Name).isEmpty(),
                     qPrintable(QStringLiteral("the pages' holder (a %1) has the role 0x%2 and "
                                               "the name \"%3\", not a nameless filler's")
                                    .arg(QString::fromLatin1(holder->metaObject()->className()),
                                         QString::number(iface->role(), 16),
                                         iface->text(QAccessible::Name))));
        }
        QVERIFY(between >= 1);
        QCOMPARE(face(page)->text(QAccessible::Name), tabs->tabText(i));
    }
}

void TestAccessibility::boardIsAGroupOfCellsInReadingOrder()
{
    WindowFixture f;
    // No table: Orca reads a table's whole row on every move to another row.
    QAccessibleInterface *board = face(f.find(QStringLiteral("GroupBox2")));
    QVERIFY(!board->tableInterface());
    QCOMPARE(board->childCount(), 25);
    for (int at = 0; at < 25; ++at) {
        QAccessibleInterface *cell = board->child(at);
        QVERIFY(cell);
        QCOMPARE(cell->object(), f.cell(kveldor::kFirstCell + at));
        QVERIFY(!cell->tableCellInterface());
        QCOMPARE(board->indexOfChild(cell), at);
    }
}

void TestAccessibility::statusBarRepeatsTheLastMove()
{
    WindowFixture f;
    QAccessibleInterface *bar = face(f.find(QStringLiteral("announcerBar")));
    // Out of the screen's review: it has no pixels.
    QVERIFY(bar->state().invisible);
    QWindow *window = f.window->windowHandle();
    f.item(1)->setFocus(Qt::OtherFocusReason);
    Listener listener;
    // GIVEN a pick
    QTest::keyClick(window, Qt::Key_Space);
    const QString pick = QStringLiteral(u"Взята картинка Белый дом.");
    QTRY_COMPARE(bar->text(QAccessible::Name), pick);
    QCOMPARE(listener.names(QAccessible::NameChanged, bar->object()), QStringList{pick});
    // WHEN a cue follows (an arrow at the edge) THEN the bar still repeats the pick
    QTest::keyClick(window, Qt::Key_Left);
    QTRY_COMPARE(kveldor::Announcer::of(f.window.get())->lastMessage(),
                 QStringLiteral(u"Край палитры."));
    QCOMPARE(bar->text(QAccessible::Name), pick);
    // WHEN the next move comes THEN it takes the pick's place
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_COMPARE(bar->text(QAccessible::Name),
                 QStringLiteral(u"Картинка Белый дом возвращена на место."));
}

void TestAccessibility::cellsSayThemselvesAlone()
{
    // A cell names itself alone, whatever is in hand: a move on the board says the cell it
    // reaches, and nothing changes on the board when a picture is picked up.
    WindowFixture f;
    f.place(3, 27); // "Жёлтый дом" on house 2, by the mouse
    QWindow *window = f.window->windowHandle();
    f.item(1)->setFocus(Qt::OtherFocusReason);
    Listener listener;
    QTest::keyClick(window, Qt::Key_Space);
    QTRY_COMPARE(f.window->hand().item(), 1);
    QCOMPARE(accessibleName(f.cell(26)), QStringLiteral(u"Дом 1, цвет дома: пусто"));
    QCOMPARE(accessibleName(f.cell(27)), QStringLiteral(u"Дом 2, цвет дома: Жёлтый дом"));
    QCOMPARE(listener.names(QAccessible::NameChanged, f.cell(50)), QStringList{});
}

void TestAccessibility::readersKeysNeverActInTheGame_data()
{
    // Keypad keys, Orca's own, pressed on a palette item or a board cell, with "Голубой дом"
    // (Image02) in hand or nothing, each key tapped or held down for a run of its repeats; the
    // picture the main block's Right arrow then reaches.
    QTest::addColumn<bool>("inHand");
    QTest::addColumn<QString>("on");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("repeats"); // of each key, after its press
    QTest::addColumn<QString>("next");
    const QList<int> whereAmITwice{Qt::Key_Enter, Qt::Key_Enter};
    const QList<int> arrows{Qt::Key_Down, Qt::Key_Right};
    QTest::newRow("where-am-I twice on an item")
        << false << QStringLiteral("Image01") << whereAmITwice << 0 << QStringLiteral("Image02");
    QTest::newRow("where-am-I twice on a cell, a picture in hand")
        << true << QStringLiteral("Image26") << whereAmITwice << 0 << QStringLiteral("Image27");
    QTest::newRow("keypad arrows on the palette")
        << false << QStringLiteral("Image01") << arrows << 0 << QStringLiteral("Image02");
    QTest::newRow("keypad arrows and Enter on the board, a picture in hand")
        << true << QStringLiteral("Image26") << (arrows + whereAmITwice) << 0
        << QStringLiteral("Image27");
    QTest::newRow("keypad arrows held on the palette")
        << false << QStringLiteral("Image01") << arrows << 5 << QStringLiteral("Image02");
    QTest::newRow("keypad Enter held on a cell, a picture in hand")
        << true << QStringLiteral("Image26") << QList<int>{Qt::Key_Enter} << 5
        << QStringLiteral("Image27");
}

void TestAccessibility::readersKeysNeverActInTheGame()
{
    QFETCH(bool, inHand);
    QFETCH(QString, on);
    QFETCH(QList<int>, keys);
    QFETCH(int, repeats);
    QFETCH(QString, next);
    WindowFixture f;
    QWindow *window = f.window->windowHandle();
    if (inHand) {
        f.item(2)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE(f.window->hand().item(), 2);
    }
    f.find(on)->setFocus(Qt::OtherFocusReason);
    for (int key : keys) {
        if (!repeats) {
            QTest::keyClick(window, Qt::Key(key), Qt::KeypadModifier);
            continue;
        }
        // A key held down: its press, the platform's repeats of it, its release.
        QTest::simulateEvent(window, true, key, Qt::KeypadModifier, QString(), false);
        for (int i = 0; i < repeats; ++i)
            QTest::simulateEvent(window, true, key, Qt::KeypadModifier, QString(), true);
        QTest::simulateEvent(window, false, key, Qt::KeypadModifier, QString(), false);
    }
    // The main block's arrow still moves, and its move shows that the keys before it are through.
    QTest::keyClick(window, Qt::Key_Right);
    QTRY_COMPARE(QApplication::focusWidget(), f.find(next));
    QCOMPARE(f.window->hand().item(), inHand ? 2 : 0);
    QCOMPARE(f.state.PlaceCount(), 0);
}

void TestAccessibility::gridsTellTheirKeysAsTheyAreEntered_data()
{
    // Keys pressed from «Закрыть» (the stop after the board); the control the focus lands on,
    // and the description a reader then gets from it. Every other picture says no keys.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("description");
    const QString palette = QStringLiteral(u"Пробел или Enter берёт картинку, цифра от 1 до 5 "
                                           u"ставит её в этот дом своего ряда, Esc возвращает "
                                           u"взятую.");
    const QString board = QStringLiteral(u"Пробел или Enter ставит взятую картинку, цифра от 1 "
                                         u"до 5 переходит к этому дому, 0 читает ряд, Esc "
                                         u"возвращает взятую.");
    const int back = Qt::Key_Backtab;
    QTest::newRow("Shift+Tab onto the board") << QList<int>{back} << "Image26" << board;
    QTest::newRow("on to the palette") << QList<int>{back, back} << "Image01" << palette;
    QTest::newRow("Tab from the palette onto the board")
        << QList<int>{back, back, Qt::Key_Tab} << "Image26" << board;
    QTest::newRow("an arrow on the palette")
        << QList<int>{back, back, Qt::Key_Right} << "Image02" << QString();
    QTest::newRow("an arrow back to the picture it was entered at")
        << QList<int>{back, back, Qt::Key_Right, Qt::Key_Left} << "Image01" << QString();
    QTest::newRow("an arrow on the board") << QList<int>{back, Qt::Key_Down} << "Image31"
                                           << QString();
    QTest::newRow("a house's number on the board")
        << QList<int>{back, Qt::Key_4} << "Image29" << QString();
    QTest::newRow("a placement by number moves the focus on")
        << QList<int>{back, back, Qt::Key_1} << "Image02" << QString();
    QTest::newRow("a pick stays on the picture entered at")
        << QList<int>{back, back, Qt::Key_Space} << "Image01" << palette;
}

void TestAccessibility::gridsTellTheirKeysAsTheyAreEntered()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, focus);
    QFETCH(QString, description);
    WindowFixture f;
    f.find(QStringLiteral("btnClose"))->setFocus(Qt::OtherFocusReason);
    for (int key : keys)
        QTest::keyClick(f.window->windowHandle(), Qt::Key(key),
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QTRY_COMPARE(QApplication::focusWidget(), f.find(focus));
    QCOMPARE(face(f.find(focus))->text(QAccessible::Description), description);
    QStringList others;
    for (int number = kveldor::kFirstSlot; number <= kveldor::kLastCell; ++number) {
        QWidget *picture = kveldor::isSlot(number) ? f.item(number) : f.cell(number);
        if (picture != f.find(focus) && !face(picture)->text(QAccessible::Description).isEmpty())
            others << picture->objectName();
    }
    QCOMPARE(others, QStringList{});
}

void TestAccessibility::closeSaysItEndsTheGame_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("on the conditions page") << "btnExit";
    QTest::newRow("on the solution page") << "btnClose";
}

void TestAccessibility::closeSaysItEndsTheGame()
{
    QFETCH(QString, button);
    WindowFixture f;
    QAccessibleInterface *close = face(f.find(button));
    QCOMPARE(close->text(QAccessible::Name), QStringLiteral(u"Закрыть"));
    QCOMPARE(close->text(QAccessible::Description),
             QStringLiteral(u"Сразу завершает игру, ничего не сохраняется."));
}

void TestAccessibility::textBoxIsHeardWholeOnFocus_data()
{
    // A box taking the focus with its caret on line `line` (its visual lines counted from 0):
    // what a reader says of it (the caret's line, then the description) is the box's text from
    // that line on, each word once.
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("line");
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::newRow("Введение") << "Memo1" << 0 << 0 << Qt::TabFocusReason;
    QTest::newRow("Общие условия") << "Memo2" << 0 << 0 << Qt::TabFocusReason;
    QTest::newRow("Подсказки с 1 по 8") << "Memo3" << 0 << 0 << Qt::BacktabFocusReason;
    QTest::newRow("Подсказки с 9 по 15") << "Memo4" << 0 << 0 << Qt::TabFocusReason;
    QTest::newRow("the solution page's clues") << "Memo5" << 1 << 0 << Qt::TabFocusReason;
    QTest::newRow("the caret on a later line") << "Memo4" << 0 << 2 << Qt::TabFocusReason;
    QTest::newRow("the caret on the last line") << "Memo1" << 0 << 1 << Qt::TabFocusReason;
}

void TestAccessibility::textBoxIsHeardWholeOnFocus()
{
    QFETCH(QString, box);
    QFETCH(int, page);
    QFETCH(int, line);
    QFETCH(Qt::FocusReason, reason);
    WindowFixture f(page == 1);
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    auto *memo = f.find<QTextEdit>(box);
    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, line);
    cursor.movePosition(QTextCursor::StartOfLine);
    memo->setTextCursor(cursor);
    const QString from = memo->toPlainText().mid(cursor.position()).simplified();
    memo->setFocus(reason);
    QTRY_COMPARE(QApplication::focusWidget(), memo);
    QAccessibleInterface *iface = face(memo);
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    int start = 0;
    int end = 0;
    const QString caretLine = text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary,
                                                 &start, &end);
    QVERIFY2(!caretLine.simplified().isEmpty(), qPrintable(box));
    const QString heard =
        (caretLine + QLatin1Char(' ') + iface->text(QAccessible::Description)).simplified();
    QCOMPARE(heard, from);
    // Flat review still reads the box line by line: its first line is not the whole text.
    text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    QVERIFY2(end < text->characterCount(), qPrintable(box));
}

void TestAccessibility::focusedItemsNewNameIsToldOnceTheFocusLeaves()
{
    // Picked by Space, the focused item keeps its new name to itself (Orca 48 reads a renamed
    // focus again, over the pick's message); an arrow on, the reader hears of the new focus,
    // then of the item's new name. A reader asking for the name meanwhile gets the new one.
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QWidget *line = kveldor::Announcer::of(f.window.get())->line();
    f.item(1)->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    Listener listener;
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Space);
    QTRY_COMPARE(listener.toldInOrder(line, f.item(1)).size(), 1);
    QCOMPARE(accessibleName(f.item(1)), QStringLiteral(u"Белый дом, взята"));
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Right);
    QTRY_COMPARE(listener.toldInOrder(line, f.item(1)).size(), 3);
    QCOMPARE(listener.toldInOrder(line, f.item(1)),
             (QStringList{QStringLiteral(u"say: Взята картинка Белый дом."),
                          QStringLiteral(u"focus: Голубой дом"),
                          QStringLiteral(u"renamed: Белый дом, взята")}));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

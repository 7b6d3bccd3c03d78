// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Accessible interfaces of the window's own kinds of controls, chosen per control by a factory
// that Qt consults before its built-in ones.
#include "accessibility.h"

#include "announcer.h"
#include "catalogue.h"
#include "pagereader.h"
#include "picturebox.h"
#include "spokentexts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

#include <utility>

namespace kveldor::accessibility {

namespace {

enum class Part
{
    None,
    Decoration, // drawn for the eye only: left out of the accessible tree
    Page,       // a page of the page control: named as its tab, so that a reader says it first
    Container,  // a group: lists only the children in sight, never decoration
};

// Controls are told apart by their component names, as the window itself does. The names are
// set as the controls are built, before a reader can ask for them.
Part partOf(const QObject *object)
{
    static const struct
    {
        const char *name;
        Part part;
    } parts[] = {
        {"Label2", Part::Decoration},  // the aqua copy of the heading, under the navy one
        {"Image51", Part::Decoration}, // the never shown blank the cells are reset from
        {"TabSheet1", Part::Page}, {"TabSheet2", Part::Page},
        {"GroupBox1", Part::Container}, {"GroupBox2", Part::Container},
    };
    const QString name = object->objectName();
    for (const auto &entry : parts) {
        if (name == QLatin1String(entry.name))
            return entry.part;
    }
    return Part::None;
}

QWidget *child(QWidget *page, const char *name)
{
    auto *widget = page->findChild<QWidget *>(QLatin1String(name));
    Q_ASSERT_X(widget, "accessibility", name);
    return widget;
}

// The game's words for the palette's and the board's pictures, and their press: kept by the
// page they are on, so that each window answers for its own.
class FactsHolder : public QObject
{
public:
    FactsHolder(QObject *page, PictureFacts facts) : QObject(page), facts(std::move(facts)) {}
    const PictureFacts facts;
};

const PictureFacts *factsOf(const QWidget *picture)
{
    for (const QWidget *up = picture; up; up = up->parentWidget()) {
        for (const QObject *child : up->children()) {
            if (auto *holder = dynamic_cast<const FactsHolder *>(child))
                return &holder->facts;
        }
    }
    return nullptr;
}

// The control whose focus a reader is told of after the words of the move that moved it (the
// move's result first): `holding` while it takes the focus, `held` until the words are out.
QWidget *holding = nullptr;
QPointer<QWidget> held;
// The control whose new name is told after the words of the move that renamed it.
QPointer<QWidget> heldRename;

// A palette item or board cell (a picture of one of the two grids), or null.
QWidget *gridPicture(QWidget *widget)
{
    auto *picture = qobject_cast<PictureBox *>(widget);
    return picture && (isSlot(picture->number()) || isCell(picture->number())) ? picture
                                                                               : nullptr;
}

// The picture the focus came to from outside its grid, until the focus moves on: it describes
// the grid's keys. On it alone, not on the group: Orca 43 and 48 never say a group's description
// as it is entered, and say a focused item's on every move.
QPointer<QWidget> entered;

// Palette items renamed while they had the focus, and those of them the focus has left since:
// their new names are told once a reader has heard of the focus that came after them.
QList<QPointer<QWidget>> renamedWhileFocused;
QList<QPointer<QWidget>> renamedWhenFocusTold;

void focusChanged(QWidget *old, QWidget *now)
{
    QWidget *picture = gridPicture(now);
    QWidget *was = gridPicture(old);
    entered = picture && !(was && was->parentWidget() == picture->parentWidget()) ? picture
                                                                                  : nullptr;
    if (old && now && renamedWhileFocused.removeAll(old))
        renamedWhenFocusTold << old;
}

// A text box is heard whole as it takes the focus, each word once. Orca 43 and 48 say a focused
// text box's name, then the line its caret is on, then its description: so the description holds
// what follows that line (the whole text there would say that line twice, and a line as long as
// the text would make flat review read the box as one line). Set as the focus comes, before Qt
// tells a reader of it; a focus given back with the window leaves it, as a reader that still has
// the box would say a changed description out loud.
class HeardWholeOnFocus : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason) {
            auto *box = static_cast<QTextEdit *>(watched);
            QTextCursor cursor = box->textCursor();
            cursor.clearSelection();
            cursor.movePosition(QTextCursor::EndOfLine);
            box->setAccessibleDescription(box->toPlainText().mid(cursor.position()).simplified());
        }
        return false;
    }
};

void heardWholeOnFocus(QWidget *page, const char *box)
{
    static_cast<QTextEdit *>(child(page, box))->installEventFilter(new HeardWholeOnFocus(page));
}

// A palette item or a board cell. Both act on Space or Enter, and a reader's press action does
// the same. Both are list items, not buttons: Orca would say «кнопка» after every arrow move.
class PictureAccessible : public QAccessibleWidget
{
public:
    PictureAccessible(QWidget *picture, int number)
        : QAccessibleWidget(picture, QAccessible::ListItem), m_number(number)
    {
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} << QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // The same move as Space on the picture.
        if (const PictureFacts *facts = factsOf(widget()); facts && facts->press)
            facts->press(m_number);
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            // What the game says of it, never what the control shows (its tooltip).
            if (const PictureFacts *facts = factsOf(widget()); facts && facts->nameOf)
                return facts->nameOf(m_number);
            return {};
        case QAccessible::Description:
            // The grid's keys, as it is entered (the tooltip is in the name already).
            return widget() == entered ? gridKeysText(isCell(m_number)) : QString();
        default:
            return QAccessibleWidget::text(t);
        }
    }

private:
    int m_number;
};

// Decoration: nameless and invisible, so a reader that reaches it anyway skips it.
class DecorationAccessible : public QAccessibleWidget
{
public:
    explicit DecorationAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::NoRole)
    {
    }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
};

// A container whose decoration and hidden controls are not among its children: what a sighted
// player cannot see, a reader does not find.
class ContainerAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> list = children();
        return index >= 0 && index < list.size()
                   ? QAccessible::queryAccessibleInterface(list[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(children().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

protected:
    QList<QWidget *> children() const
    {
        QList<QWidget *> list;
        for (QObject *object : widget()->children()) {
            auto *w = qobject_cast<QWidget *>(object);
            if (w && !w->isWindow() && !w->isHidden() && partOf(w) != Part::Decoration)
                list << w;
        }
        return list;
    }
};

// A page of the page control, named and given the role of its tab. Orca names the containers a
// focus move enters before the control it lands on, so Ctrl+Tab is heard as the page first
// (a plain unnamed filler, as Qt makes it, is passed over in silence).
class PageAccessible : public ContainerAccessible
{
public:
    explicit PageAccessible(QWidget *page) : ContainerAccessible(page, QAccessible::PageTab) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return ContainerAccessible::text(t);
        // The page control: the tab widget the page lies in, however deep Qt puts its pages.
        QWidget *up = widget()->parentWidget();
        while (up && !qobject_cast<QTabWidget *>(up))
            up = up->parentWidget();
        auto *tabs = static_cast<QTabWidget *>(up);
        return tabs ? tabs->tabText(tabs->indexOf(widget())) : QString();
    }
};

// The window itself, a window with its title (Qt makes a plain top-level widget a filler, which
// has no title for a reader's title command).
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}
};

// The status bar of the announcer: named by the last move's message, which a reader's status bar
// command then repeats. It has no pixels, so it says it is invisible: a reader's review of the
// screen passes over it.
class StatusBarAccessible : public QAccessibleWidget
{
public:
    explicit StatusBarAccessible(QWidget *bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const Announcer *announcer = Announcer::of(widget());
        return announcer ? announcer->lastMove() : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

// The announcer's line: a notification in a status bar. Before Qt 6.8 Orca speaks it, without a
// role name, the moment it shows; from Qt 6.8 on it shows no more, and only sends the messages.
class AnnouncementAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncementAccessible(AnnouncementLine *line)
        : QAccessibleWidget(line, QAccessible::Notification)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<AnnouncementLine *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // Only the most derived class is answered: anything not ours falls through to Qt's own.
    if (!object || !object->isWidgetType() ||
        className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (auto *line = qobject_cast<AnnouncementLine *>(widget))
        return new AnnouncementAccessible(line);
    if (widget->objectName() == QLatin1String("announcerBar"))
        return new StatusBarAccessible(widget);
    if (widget->isWindow() && widget->objectName() == QLatin1String("fKveldor"))
        return new WindowAccessible(widget);
    // What holds the pages inside the tab widget (Qt's own child, whatever its class, beside the
    // tab bar): a filler, which readers pass over in silence (unnamed, as the layered pane Qt
    // makes it, Orca would say «панель с уровнями» on every way in). tst_accessibility checks it.
    if (auto *tabs = qobject_cast<QTabWidget *>(widget->parentWidget());
        tabs && tabs->objectName() == QLatin1String("PageControl1") && widget != tabs->tabBar())
        return new QAccessibleWidget(widget, QAccessible::Client);
    const Part part = partOf(widget);
    if (auto *picture = qobject_cast<PictureBox *>(widget); picture && part == Part::None) {
        const int number = picture->number();
        if (isSlot(number) || isCell(number))
            return new PictureAccessible(picture, number);
        // The two photographs of the author: pictures with a name of their own.
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    }
    switch (part) {
    case Part::Decoration:
        return new DecorationAccessible(widget);
    case Part::Page:
        return new PageAccessible(widget);
    case Part::Container:
        // The board too is a grouping, not a table: Orca (43 and 48, by default) reads a table's
        // whole row on each move to another row, and each cell's name already gives its house
        // and category, while the game's own keys do what Orca's table commands would.
        return new ContainerAccessible(widget, qobject_cast<QGroupBox *>(widget)
                                                   ? QAccessible::Grouping
                                                   : QAccessible::Client);
    case Part::None:
        break;
    }
    return nullptr;
}

// Events that carry what a control shows. One about a control out of sight would tell a reader
// what a sighted player cannot see (the running score waits in a hidden label), so it is dropped;
// a reader asks for the text once the control shows.
bool carriesContent(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::ValueChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        return true;
    default:
        return false;
    }
}

QAccessible::UpdateHandler nextHandler = nullptr;

// After a focus event has gone on to readers: the items the focus left with a new name are
// told of it now, when that name is no longer the focus's (Orca 48 would read it as the focus).
void tellRenamesAfter(const QAccessibleEvent &event)
{
    if (event.type() != QAccessible::Focus)
        return;
    for (QWidget *item : std::exchange(renamedWhenFocusTold, {})) {
        if (item && item != event.object())
            renamed(item);
    }
}

void forwardWhatIsInSight(QAccessibleEvent *event)
{
    if (!reachesReaders(*event))
        return;
    // The web page's mirror hears what the readers hear, the held focus as it is told.
    pagereader::follow(event);
    if (nextHandler) {
        nextHandler(event);
        tellRenamesAfter(*event);
        return;
    }
    // Qt hands an event to the platform's bridge only while no handler is installed; the one
    // in place (this one, or one that calls it) is put back after.
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(installed);
    tellRenamesAfter(*event);
}

} // namespace

bool reachesReaders(const QAccessibleEvent &event)
{
    QObject *object = event.object();
    // A focus held back until the move's words are out (tellHeldFocus() sends it then).
    if (holding && object == holding && event.type() == QAccessible::Focus)
        return false;
    return !carriesContent(event.type()) || !object || !object->isWidgetType() ||
           static_cast<QWidget *>(object)->isVisible();
}

void install()
{
    // Qt keeps an interface once made, so the factory has to be in place before any control is.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        nextHandler = QAccessible::installUpdateHandler(forwardWhatIsInSight);
        // Before Qt tells a reader of the focus (it sends the focus event after this signal).
        QObject::connect(qApp, &QApplication::focusChanged, qApp, focusChanged);
        return true;
    }();
    Q_UNUSED(installed);
}

void describeConditionsPage(QWidget *page)
{
    child(page, "Memo1")->setAccessibleName(QStringLiteral(u"Введение"));
    child(page, "Memo2")->setAccessibleName(QStringLiteral(u"Общие условия"));
    child(page, "Memo3")->setAccessibleName(QStringLiteral(u"Подсказки с 1 по 8"));
    child(page, "Memo4")->setAccessibleName(QStringLiteral(u"Подсказки с 9 по 15"));
    child(page, "Image1")->setAccessibleName(QStringLiteral(u"Портрет Л. Квелдора"));
    for (const char *box : {"Memo1", "Memo2", "Memo3", "Memo4"})
        heardWholeOnFocus(page, box);
    child(page, "btnExit")->setAccessibleDescription(closeText());
}

void describeSolutionPage(QWidget *page, PictureFacts facts)
{
    new FactsHolder(page, std::move(facts));
    // The group titles are instructions for the mouse; the names say what each group is.
    child(page, "GroupBox1")->setAccessibleName(QStringLiteral(u"Картинки"));
    child(page, "GroupBox2")->setAccessibleName(QStringLiteral(u"Доска"));
    child(page, "imgKveldor")->setAccessibleName(QStringLiteral(u"Л. Квелдор строит гримасу"));
    // Memo5 and the three fields are named by the labels beside them (their buddies).
    heardWholeOnFocus(page, "Memo5");
    child(page, "btnClose")->setAccessibleDescription(closeText());
}

void focusAfterWords(QWidget *control)
{
    holding = control;
    control->setFocus(Qt::OtherFocusReason);
    holding = nullptr;
    held = control;
}

void renamed(QWidget *control)
{
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void renamedAfterWords(QWidget *control)
{
    heldRename = control;
}

void tellHeldRename()
{
    if (QWidget *control = std::exchange(heldRename, nullptr))
        renamed(control);
}

void tellHeldFocus()
{
    // Only while it still has the focus: a focus that moved on since was told as it moved.
    QWidget *control = std::exchange(held, nullptr);
    if (control && control->hasFocus()) {
        QAccessibleEvent event(control, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void takenChanged(QWidget *item)
{
    // Heard when the reader comes back to the item; the pick itself is told by the announcer.
    // Told of the focused item's new name, Orca 48 reads the item again («Белый дом, взята.»
    // before «Взята картинка Белый дом.»), so that name is told once the focus has left it.
    if (item->hasFocus()) {
        if (!renamedWhileFocused.contains(item))
            renamedWhileFocused << item;
        return;
    }
    renamed(item);
}

} // namespace kveldor::accessibility

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Accessible interfaces of the window's own kinds of controls, chosen per control by a factory
// that Qt consults before its built-in ones.
#include "accessibility.h"

#include "announcer.h"
#include "catalogue.h"
#include "picturebox.h"
#include "spokentexts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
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
            return {}; // the tooltip is in the name already; read twice it is only noise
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
// focus move enters before the control it lands on, so a page turned by keys is heard as the page
// first (a plain unnamed filler, as Qt makes it, is passed over in silence), with the keys that
// turn it as its description.
class PageAccessible : public ContainerAccessible
{
public:
    explicit PageAccessible(QWidget *page) : ContainerAccessible(page, QAccessible::PageTab) {}

    QString text(QAccessible::Text t) const override
    {
        // The keys that turn the page, the same in a browser, which keeps Ctrl+Tab for its tabs.
        if (t == QAccessible::Description)
            return QStringLiteral(u"Alt+PageDown — следующая страница, Alt+PageUp — предыдущая.");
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

void forwardWhatIsInSight(QAccessibleEvent *event)
{
    if (!reachesReaders(*event))
        return;
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    // Qt hands an event to the platform's bridge only while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(forwardWhatIsInSight);
}

} // namespace

bool reachesReaders(const QAccessibleEvent &event)
{
    QObject *object = event.object();
    // A focus held back until the move's words are out (tellHeldFocus sends it then).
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
}

void describeSolutionPage(QWidget *page, PictureFacts facts)
{
    new FactsHolder(page, std::move(facts));
    // The group titles are instructions for the mouse; the names say what each group is.
    child(page, "GroupBox1")->setAccessibleName(QStringLiteral(u"Картинки"));
    child(page, "GroupBox2")->setAccessibleName(QStringLiteral(u"Доска"));
    child(page, "imgKveldor")->setAccessibleName(QStringLiteral(u"Л. Квелдор строит гримасу"));
    // Memo5 and the three fields are named by the labels beside them (their buddies).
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

void tellHeld()
{
    if (QWidget *control = std::exchange(heldRename, nullptr))
        renamed(control);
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
    QAccessibleEvent event(item, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace kveldor::accessibility

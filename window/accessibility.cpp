// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Accessible interfaces of the window's own kinds of controls, chosen per control by a factory
// that Qt consults before its built-in ones.
#include "accessibility.h"

#include "catalogue.h"
#include "picturebox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace kveldor::accessibility {

namespace {

enum class Part
{
    None,
    Decoration,     // drawn for the eye only: left out of the accessible tree
    WithDecoration, // a container holding decoration: leaves it out of its children
    ResultLine,     // a line that appears with the verdict and is spoken as it appears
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
        {"TabSheet1", Part::WithDecoration}, {"GroupBox1", Part::WithDecoration},
        {"lblAnswer", Part::ResultLine},     {"lblErrors", Part::ResultLine},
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

// The number in a picture's name, "Image07" -> 7, "Image26" -> 26; 0 for any other name.
int pictureNumber(const QWidget *widget)
{
    const QString name = widget->objectName();
    if (name.size() != 7 || !name.startsWith(QLatin1String("Image")))
        return 0;
    return name.mid(5, 2).toInt();
}

// A palette item or a board cell. Both are pressed with Space or Enter, as buttons are.
class PictureAccessible : public QAccessibleWidget
{
public:
    PictureAccessible(QWidget *picture, int number)
        : QAccessibleWidget(picture, QAccessible::Button), m_number(number)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const QString held = widget()->toolTip();
        switch (t) {
        case QAccessible::Name:
            if (isCell(m_number))
                return cellName(m_number, held);
            return static_cast<PictureBox *>(widget())->isTaken() ? pickedItemName(held) : held;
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

// A container whose decoration is not among its children.
class WithoutDecorationAccessible : public QAccessibleWidget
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

private:
    QList<QWidget *> children() const
    {
        QList<QWidget *> list;
        for (QObject *object : widget()->children()) {
            auto *w = qobject_cast<QWidget *>(object);
            if (w && !w->isWindow() && partOf(w) != Part::Decoration)
                list << w;
        }
        return list;
    }
};

// The verdict and the score line: a notification, which Orca speaks the moment it shows.
class ResultLineAccessible : public QAccessibleWidget
{
public:
    explicit ResultLineAccessible(QWidget *line)
        : QAccessibleWidget(line, QAccessible::Notification)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<QLabel *>(widget())->text();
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
    const Part part = partOf(widget);
    if (auto *picture = qobject_cast<PictureBox *>(widget); picture && part == Part::None) {
        const int number = pictureNumber(picture);
        if (isSlot(number) || isCell(number))
            return new PictureAccessible(picture, number);
        // The two photographs of the author: pictures with a name of their own.
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    }
    switch (part) {
    case Part::Decoration:
        return new DecorationAccessible(widget);
    case Part::WithDecoration:
        return new WithoutDecorationAccessible(widget, qobject_cast<QGroupBox *>(widget)
                                                           ? QAccessible::Grouping
                                                           : QAccessible::Client);
    case Part::ResultLine:
        return qobject_cast<QLabel *>(widget) ? new ResultLineAccessible(widget) : nullptr;
    case Part::None:
        break;
    }
    return nullptr;
}

void sendNameChanged(QWidget *widget)
{
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace

QString cellName(int cell, const QString &itemText)
{
    return QStringLiteral(u"Дом %1, ряд %2: %3")
        .arg(cellColumn(cell) + 1)
        .arg(cellRow(cell) + 1)
        .arg(itemText.isEmpty() ? QStringLiteral(u"пусто") : itemText);
}

QString pickedItemName(const QString &itemText)
{
    return itemText + QStringLiteral(u", взята");
}

void install()
{
    // Qt keeps an interface once made, so the factory has to be in place before any control is.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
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

void describeSolutionPage(QWidget *page)
{
    // The group titles are instructions for the mouse; the names say what each group is.
    child(page, "GroupBox1")->setAccessibleName(QStringLiteral(u"Картинки"));
    child(page, "GroupBox2")->setAccessibleName(QStringLiteral(u"Доска"));
    child(page, "imgKveldor")->setAccessibleName(QStringLiteral(u"Л. Квелдор строит гримасу"));
    // Memo5 and the three fields are named by the labels beside them (their buddies).
}

void takenChanged(QWidget *item)
{
    sendNameChanged(item);
}

void announceVerdict(QWidget *verdictLine)
{
    QAccessibleEvent event(verdictLine, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace kveldor::accessibility

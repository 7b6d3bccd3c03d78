// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Builds a page's widgets from its table of components.
#include "builtinfonts.h"
#include "components.h"
#include "picturebox.h"
#include "pictures.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <array>

namespace kveldor {

namespace {

// Where a designed family is missing, Liberation stands in: Liberation Serif has the metrics of
// Times New Roman; Liberation Sans has Arial's, the closest free match to MS Sans Serif. The web
// page carries them cut to Latin and Cyrillic under names of their own, the second stand-ins.
struct StandIn
{
    const char *designed;
    std::array<const char *, 2> standIns; // the first one installed is used
};
constexpr std::array<StandIn, 2> kStandIns{{
    {"Times New Roman", {"Liberation Serif", "Kveldor Web Serif"}},
    {"MS Sans Serif", {"Liberation Sans", "Kveldor Web Sans"}},
}};

// The family the widgets ask for: the designed one where it is installed, else its stand-in.
// Asking for the stand-in by name spares Qt, for every size and weight, a fontconfig fallback
// query that would end at the same face.
QString familyFor(const char *designed)
{
    // Decided once: fonts installed while the game runs do not change its look.
    static const std::array<QString, kStandIns.size()> used = [] {
        registerBuiltInFonts();
        // The families Qt matches a font's family against, by name. (QFontDatabase::hasFamily
        // would also ask fontconfig to resolve each name as an alias, at more cost than the
        // fallback queries this saves.)
        const QStringList installed = QFontDatabase::families();
        auto isInstalled = [&installed](const char *family) {
            return installed.contains(QLatin1String(family), Qt::CaseInsensitive);
        };
        std::array<QString, kStandIns.size()> families;
        for (size_t i = 0; i < kStandIns.size(); ++i) {
            const char *family = kStandIns[i].designed;
            if (!isInstalled(family)) {
                for (const char *standIn : kStandIns[i].standIns) {
                    if (isInstalled(standIn)) {
                        family = standIn;
                        break;
                    }
                }
            }
            families[i] = QLatin1String(family);
        }
        return families;
    }();
    for (size_t i = 0; i < kStandIns.size(); ++i) {
        if (qstrcmp(kStandIns[i].designed, designed) == 0)
            return used[i];
    }
    return QLatin1String(designed);
}

} // namespace

QFont windowFont()
{
    QFont font(familyFor("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

QFont componentFont(const Component &component)
{
    QFont font = windowFont();
    if (component.font.family) {
        font.setFamily(familyFor(component.font.family));
        font.setPixelSize(component.font.pixelHeight);
    }
    font.setBold(component.flags & Bold);
    font.setUnderline(component.flags & Underline);
    return font;
}

QColor resolveColour(Colour colour, const QPalette &palette)
{
    switch (colour) {
    case Colour::Red:
        return QColor(255, 0, 0);
    case Colour::Navy:
        return QColor(0, 0, 128);
    case Colour::Blue:
        return QColor(0, 0, 255);
    case Colour::Maroon:
        return QColor(128, 0, 0);
    case Colour::Aqua:
        return QColor(0, 255, 255);
    case Colour::MenuBar:
        return palette.color(QPalette::Window);
    case Colour::InactiveCaptionText:
        // Qt has no such role; a shade darker than the window keeps the clue box set apart
        // from the page in any theme, as the classic light grey did.
        return palette.color(QPalette::Window).darker(110);
    case Colour::Default:
        break;
    }
    return {};
}

void setLabelText(QWidget *widget, const QString &text)
{
    auto *label = qobject_cast<QLabel *>(widget);
    if (!label)
        return;
    label->setText(text);
    if (!label->property("autoSize").toBool())
        return;
    if (label->wordWrap()) {
        // The widest of the lines wrapped at the current width, and the height they take.
        const QRect wrapped = QFontMetrics(label->font())
                                  .boundingRect(QRect(0, 0, label->width(), 100000),
                                                int(label->alignment()) | Qt::TextWordWrap, text);
        const int width = qMin(wrapped.width() + 1, label->width());
        label->resize(width, label->heightForWidth(width));
    } else {
        label->resize(label->sizeHint());
    }
}

namespace {

QPixmap pictureFor(const Component &component, QHash<int, QPixmap> &converted)
{
    // One pixmap per distinct picture, shared by every control that shows it.
    const int key = int(component.picture) * 100 + component.pictureSlot;
    auto found = converted.constFind(key);
    if (found != converted.constEnd())
        return *found;
    QImage image;
    switch (component.picture) {
    case PictureSource::Item:
        image = pictures::item(component.pictureSlot);
        break;
    case PictureSource::Blank:
        image = pictures::blank();
        break;
    case PictureSource::Portrait:
        image = pictures::portrait();
        break;
    case PictureSource::Grimace:
        image = pictures::grimace();
        break;
    case PictureSource::None:
        break;
    }
    return converted.insert(key, QPixmap::fromImage(image)).value();
}

void setTextColours(QWidget *widget, const Component &component)
{
    QPalette palette = widget->palette();
    if (component.colour != Colour::Default) {
        const QColor text = resolveColour(component.colour, palette);
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
    }
    if (component.background != Colour::Default)
        palette.setColor(QPalette::Base, resolveColour(component.background, palette));
    widget->setPalette(palette);
}

QWidget *createWidget(const Component &c, QWidget *parent)
{
    switch (c.kind) {
    case Kind::Label: {
        auto *label = new QLabel(parent);
        label->setAlignment((c.flags & Centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        label->setWordWrap(c.flags & WordWrap);
        label->setProperty("autoSize", bool(c.flags & AutoSize));
        return label;
    }
    case Kind::Memo: {
        auto *memo = new QTextEdit(parent);
        memo->setAcceptRichText(false);
        // Tab and Shift+Tab move the focus along the page's tab order: a tab character would
        // re-wrap the text and cut its last line off, and trap a keyboard user in the box.
        memo->setTabChangesFocus(true);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setLineWrapMode(c.flags & WordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        if (c.flags & NoBorder) {
            memo->setFrameShape(QFrame::NoFrame);
        } else if (c.flags & FlatBorder) {
            memo->setFrameShape(QFrame::Box);
            memo->setFrameShadow(QFrame::Plain);
            memo->setLineWidth(1);
        }
        memo->document()->setDocumentMargin(2);
        if (c.flags & Centred) {
            QTextOption option = memo->document()->defaultTextOption();
            option.setAlignment(Qt::AlignHCenter);
            memo->document()->setDefaultTextOption(option);
        }
        return memo;
    }
    case Kind::Edit:
        return new QLineEdit(parent);
    case Kind::Button:
        return new QPushButton(parent);
    case Kind::GroupBox: {
        auto *group = new QGroupBox(parent);
        // Tab only: a click on a group's background or caption must not move the focus into it.
        if (c.flags & TabStop)
            group->setFocusPolicy(Qt::TabFocus);
        return group;
    }
    case Kind::Picture: {
        auto *picture = new PictureBox(parent);
        picture->setNumber(c.number);
        picture->setFit(c.flags & AutoSize ? PictureBox::Fit::AutoSize
                        : c.flags & Shrink ? PictureBox::Fit::ProportionalShrink
                                           : PictureBox::Fit::Natural);
        return picture;
    }
    }
    return nullptr;
}

// The width at which a wrapping label's text takes no more lines than its designed height
// holds. The stand-in fonts run a little wider than the designed ones at small sizes, which
// would push a last word onto a line of its own; widening by a few pixels keeps the designed
// line breaks (at most 10 %, so a label never spreads far from its design).
int designedWrapWidth(const QLabel *label, const Component &c)
{
    const QFontMetrics metrics(label->font());
    const int designedLines = qMax(1, qRound(double(c.height) / metrics.lineSpacing()));
    auto linesAt = [&](int width) {
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 100000),
                                                   Qt::TextWordWrap, c.text);
        return qRound(double(wrapped.height()) / metrics.lineSpacing());
    };
    int width = c.width;
    while (linesAt(width) > designedLines && width < c.width * 11 / 10)
        ++width;
    return linesAt(width) > designedLines ? c.width : width;
}

void setInitialText(QWidget *widget, const Component &c)
{
    switch (c.kind) {
    case Kind::Label:
        if ((c.flags & WordWrap) && (c.flags & AutoSize))
            widget->resize(designedWrapWidth(static_cast<QLabel *>(widget), c), c.height);
        setLabelText(widget, c.text);
        break;
    case Kind::Memo:
        static_cast<QTextEdit *>(widget)->setPlainText(c.text);
        break;
    case Kind::Edit:
        static_cast<QLineEdit *>(widget)->setText(c.text);
        break;
    case Kind::Button:
        static_cast<QPushButton *>(widget)->setText(c.text);
        break;
    case Kind::GroupBox:
        static_cast<QGroupBox *>(widget)->setTitle(c.text);
        break;
    case Kind::Picture:
        break;
    }
}

} // namespace

void buildPage(const PageDescription &description, QWidget *page)
{
    page->setObjectName(description.name);
    QHash<int, QPixmap> converted;
    for (const Component &c : description.components) {
        QWidget *parent = c.parent == description.name
                              ? page
                              : page->findChild<QWidget *>(c.parent, Qt::FindDirectChildrenOnly);
        Q_ASSERT_X(parent, "buildPage", qPrintable(c.name + QStringLiteral(": unknown parent")));
        QWidget *widget = createWidget(c, parent);
        widget->setObjectName(c.name);
        widget->setFont(componentFont(c));
        setTextColours(widget, c);
        widget->setGeometry(c.left, c.top, c.width, c.height);
        widget->setToolTip(c.toolTip);
        if (c.picture != PictureSource::None)
            static_cast<PictureBox *>(widget)->setPicture(pictureFor(c, converted));
        setInitialText(widget, c);
        widget->setVisible(!(c.flags & Hidden));
    }
    // Only controls that take focus by Tab are chained: the pictures in the groups never take
    // it, and Qt would chain a control that cannot after the wrong neighbour.
    QList<QWidget *> chain;
    for (const QString &name : description.tabOrder) {
        QWidget *widget = page->findChild<QWidget *>(name);
        if (widget->focusPolicy() & Qt::TabFocus)
            chain << widget;
    }
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    for (const auto &[label, field] : description.fieldLabels)
        page->findChild<QLabel *>(label)->setBuddy(page->findChild<QWidget *>(field));
}

} // namespace kveldor

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints, as JSON, what the browser test of the web page needs to know of the window: where each
// control it points at lies in the window's client area, which palette item belongs on each
// cell by the tests' own solution of the clues and what a screen reader hears when it lands
// there, the verdict lines, how wide the two verdict lines and the top score line are drawn, and
// every text the window can draw (to check the page's fonts against).
// The window is built here, not shown, with the same style (Fusion) as in the page and the
// Liberation fonts, whose metrics the page's subsets of them keep.
#include "attemptstate.h"
#include "catalogue.h"
#include "oracle.h"
#include "screenpixels.h"
#include "statuslines.h"
#include "timeofday.h"
#include "uKveldor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <cstdio>
#include <initializer_list>

using namespace kveldor;
using namespace Qt::Literals::StringLiterals;

namespace {

QJsonArray rectArray(const QRect &rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QString pictureName(int number)
{
    return QStringLiteral("Image%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The width of `text` drawn in `label` in the label's own colour (maroon for the result lines).
int inkWidthOf(QLabel *label, const QString &text)
{
    label->setText(text);
    return screen::inkWidth(label->grab().toImage(), QColor(128, 0, 0));
}

// Every text the window draws: its title, each widget's text and tooltip on both pages, and the
// status lines in a 24-hour and a 12-hour locale.
QJsonArray shownTexts(const QWidget &window)
{
    QJsonArray texts{window.windowTitle()};
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        texts.append(widget->toolTip());
        if (auto *label = qobject_cast<const QLabel *>(widget))
            texts.append(label->text());
        else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            texts.append(button->text());
        else if (auto *box = qobject_cast<const QGroupBox *>(widget))
            texts.append(box->title());
        else if (auto *edit = qobject_cast<const QTextEdit *>(widget))
            texts.append(edit->toPlainText());
        else if (auto *bar = qobject_cast<const QTabBar *>(widget)) {
            for (int i = 0; i < bar->count(); ++i)
                texts.append(bar->tabText(i));
        }
    }
    // An afternoon attempt of 1 h 2 min 3 s: "PM" in the 12-hour locale.
    const double start = timeOfDay(13, 4, 5), finish = timeOfDay(14, 6, 8);
    for (const QLocale &locale : {QLocale(u"ru_RU"_s), QLocale(u"en_US"_s)}) {
        texts.append(startLine(start, locale));
        texts.append(finishLine(finish, locale));
        texts.append(totalLine(start, finish, locale));
    }
    texts.append(attemptsLine(12));
    for (int score : {100, -25})
        texts.append(scoreLine(score));
    for (Verdict verdict : {Verdict::Right, Verdict::Wrong})
        texts.append(verdictLine(verdict));
    return texts;
}

// How wide the text of each label in `names` is drawn, in its own colour: one label for each
// designed face and size the test checks the page's fonts by.
QJsonObject faceInk(const QWidget &window, std::initializer_list<QString> names)
{
    QJsonObject ink;
    for (const QString &name : names) {
        auto *label = window.findChild<QLabel *>(name);
        const QColor colour = label->palette().color(label->foregroundRole());
        ink[name] = QJsonObject{
            {u"width"_s, screen::inkWidth(label->grab().toImage(), colour)},
            {u"colour"_s, QJsonArray{colour.red(), colour.green(), colour.blue()}},
            {u"family"_s, label->font().family()},
        };
    }
    return ink;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    AttemptState state;
    TfKveldor window(state);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.setVisible(true);
    auto *pages = window.findChild<QTabWidget *>(u"PageControl1"_s);
    pages->setCurrentIndex(1);

    QJsonObject widgets;
    auto add = [&](const QString &name) {
        auto *widget = window.findChild<QWidget *>(name);
        if (!widget) {
            std::fprintf(stderr, "weblayout: no %s in the window\n", qPrintable(name));
            std::exit(1);
        }
        widgets[name] = rectArray(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()));
    };
    for (int number = kFirstSlot; number <= kLastCell; ++number)
        add(pictureName(number));
    for (const QString &name : {u"btnClose"_s, u"btnClean"_s, u"lblAnswer"_s, u"lblErrors"_s,
                                u"lblStartTime"_s, u"imgKveldor"_s, u"Edit_Family"_s, u"Image1"_s,
                                u"Label8"_s, u"Label6"_s, u"lblPopytka"_s})
        add(name);

    QJsonArray tabs;
    QTabBar *bar = pages->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        tabs.append(rectArray(QRect(bar->mapTo(&window, bar->tabRect(i).topLeft()),
                                    bar->tabRect(i).size())));

    // The right item of each cell (what a screen reader hears is typed in the test itself).
    QJsonObject rightSlots;
    for (int cell = kFirstCell; cell <= kLastCell; ++cell)
        rightSlots[QString::number(cell)] = slotOfText(oracle::solution()[cell - kFirstCell]);

    auto *answer = window.findChild<QLabel *>(u"lblAnswer"_s);
    auto *score = window.findChild<QLabel *>(u"lblErrors"_s);
    answer->show();
    score->show();
    const QJsonObject ink{
        {u"right"_s, inkWidthOf(answer, verdictLine(Verdict::Right))},
        {u"wrong"_s, inkWidthOf(answer, verdictLine(Verdict::Wrong))},
        {u"score100"_s, inkWidthOf(score, scoreLine(100))},
        {u"score99"_s, inkWidthOf(score, scoreLine(99))},
    };

    const QJsonObject layout{
        {u"client"_s, QJsonArray{window.width(), window.height()}},
        {u"designedPosition"_s,
         QJsonArray{TfKveldor::kDesignedPosition.x(), TfKveldor::kDesignedPosition.y()}},
        {u"widgets"_s, widgets},
        {u"tabs"_s, tabs},
        {u"rightSlots"_s, rightSlots},
        {u"ink"_s, ink},
        {u"shownTexts"_s, shownTexts(window)},
        // Times New Roman 19 and 13 and MS Sans Serif 13, bold.
        {u"faceInk"_s, faceInk(window, {u"Label8"_s, u"Label6"_s, u"lblPopytka"_s})},
    };
    std::fputs(QJsonDocument(layout).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}

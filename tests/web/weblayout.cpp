// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints, as JSON, what the browser test of the web page needs to know of the window: where each
// control it points at lies in the window's client area, which palette item belongs on each
// cell by the tests' own solution of the clues and what a screen reader hears when it lands
// there, the verdict lines, and how wide the two verdict lines and the top score line are drawn.
// The window is built here, not shown, with the same style (Fusion) and fonts (Liberation) as
// in the page.
#include "attemptstate.h"
#include "catalogue.h"
#include "oracle.h"
#include "screenpixels.h"
#include "spokentexts.h"
#include "statuslines.h"
#include "uKveldor.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>

#include <cstdio>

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
                                u"lblStartTime"_s, u"imgKveldor"_s, u"Edit_Family"_s, u"Image1"_s})
        add(name);

    QJsonArray tabs;
    QTabBar *bar = pages->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        tabs.append(rectArray(QRect(bar->mapTo(&window, bar->tabRect(i).topLeft()),
                                    bar->tabRect(i).size())));

    // The right item of each cell, and what a screen reader hears when it lands there.
    QJsonObject rightSlots;
    QJsonObject placementTexts;
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        const QString &item = oracle::solution()[cell - kFirstCell];
        rightSlots[QString::number(cell)] = slotOfText(item);
        placementTexts[QString::number(cell)] = asSentences({placementText(cell, item, QString())});
    }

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
        {u"placementTexts"_s, placementTexts},
        {u"verdictLines"_s,
         QJsonObject{{u"right"_s, verdictLine(Verdict::Right)},
                     {u"wrong"_s, verdictLine(Verdict::Wrong)}}},
        {u"ink"_s, ink},
    };
    std::fputs(QJsonDocument(layout).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}

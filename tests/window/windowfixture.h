// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Shared set-up for the window tests: a window on a hand-set clock, widget lookup by object
// name, and a real Alt-drag made of synthetic mouse events.
#pragma once

#include "attemptstate.h"
#include "uKveldor.h"

#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace kveldor::testing {

struct ManualClock
{
    double now = timeOfDay(10, 0, 0);
    Clock source()
    {
        return [this] { return now; };
    }
};

// A window shown on the solution page (or the conditions page), with its own state and clock.
struct WindowFixture
{
    ManualClock clock;
    AttemptState state{clock.source()};
    std::unique_ptr<TfKveldor> window = std::make_unique<TfKveldor>(state);

    explicit WindowFixture(bool solutionPage = true)
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the window was not exposed");
        window->activateWindow();
        // The solution page is filled when it is first opened; the tests of the conditions
        // page look at its controls too.
        if (solutionPage)
            window->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        else
            window->buildSolutionPage();
    }

    template <typename T = QWidget> T *find(const QString &name) const
    {
        T *widget = window->findChild<T *>(name);
        if (!widget)
            qFatal("no widget named %s", qPrintable(name));
        return widget;
    }
    QWidget *item(int slot) const
    {
        return find(QStringLiteral("Image%1").arg(slot, 2, 10, QLatin1Char('0')));
    }
    QWidget *cell(int number) const { return find(QStringLiteral("Image%1").arg(number)); }
    QString text(const QString &label) const { return find<QLabel>(label)->text(); }
    bool shown(const QString &name) const { return find(name)->isVisible(); }

    // `point` in `target`'s coordinates, expressed in `source`'s: the pressed widget keeps
    // receiving the mouse while a button is held, so every event of a drag goes to it.
    static QPoint toSource(QWidget *source, QWidget *target, QPoint point)
    {
        return source->mapFromGlobal(target->mapToGlobal(point));
    }

    // Alt + left press on `source`, a move well past the threshold, a move over `target`'s
    // centre and a left release there.
    void altDrag(QWidget *source, QWidget *target)
    {
        const QPoint start(25, 25);
        QTest::mousePress(source, Qt::LeftButton, Qt::AltModifier, start);
        QTest::mouseMove(source, start + QPoint(10, 0));
        const QPoint end = toSource(source, target, target->rect().center());
        QTest::mouseMove(source, end);
        QTest::mouseRelease(source, Qt::LeftButton, Qt::AltModifier, end);
    }

    // Drops palette slot `slot` onto cell `number`.
    void place(int slot, int number) { altDrag(item(slot), cell(number)); }
};

} // namespace kveldor::testing

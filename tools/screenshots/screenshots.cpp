// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Grabs the window's two pages to PNG files, for the documentation.
// Usage: kveldor-screenshots <output folder> [scale]; runs on any platform plugin (offscreen too).
#include "attemptstate.h"
#include "catalogue.h"
#include "uKveldor.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fputs("usage: kveldor-screenshots <output folder>\n", stderr);
        return 2;
    }
    const QDir out(arguments.at(1));
    kveldor::AttemptState state;
    kveldor::TfKveldor window(state);
    window.show();
    auto *pages = window.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    const char *names[] = {"conditions-page.png", "solution-page.png"};
    for (int page = 0; page < 2; ++page) {
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        const QString path = out.filePath(QString::fromLatin1(names[page]));
        if (!window.grab().save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 1;
        }
    }
    // The solution page after an attempt with two wrong placements: the verdict.
    for (int cell = kveldor::kFirstCell; cell <= kveldor::kLastCell; ++cell) {
        const int swapped = cell == 26 ? 27 : cell == 27 ? 26 : cell;
        const int slot = kveldor::slotOfText(kveldor::answerFor(swapped));
        window.Image26DragDrop(
            window.findChild<QWidget *>(QStringLiteral("Image%1").arg(cell)),
            window.findChild<QWidget *>(QStringLiteral("Image%1").arg(slot, 2, 10, QLatin1Char('0'))));
    }
    QApplication::processEvents();
    const QString path = out.filePath(QStringLiteral("verdict.png"));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Grabs the window's two pages and a verdict to PNG files, for the documentation and for
// bench/pixelcheck.sh. Usage: kveldor-screenshots <output folder> [--controls]; runs on any
// platform plugin (offscreen too). With --controls, each picture NAME.png gets a NAME.txt beside
// it: one line per visible named control, with its rectangle in the window (logical pixels) and
// the metrics of the face it is drawn in, so that a difference between two grabs can be put down
// to a control and its font.
#include "attemptstate.h"
#include "catalogue.h"
#include "uKveldor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTabWidget>
#include <QTextStream>

#include <cstdio>

namespace {

// Columns: name, class, x, y, width, height (in the window), then the face drawn, its pixel
// size, weight, and its ascent, descent, leading and line spacing as Qt lays text out with them.
bool writeControls(const QWidget &window, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "# name class x y width height face pixels weight ascent descent leading lineSpacing\n";
    const QList<QWidget *> widgets = window.findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (widget->objectName().isEmpty() || !widget->isVisibleTo(&window))
            continue;
        const QPoint at = widget->mapTo(&window, QPoint(0, 0));
        const QFontInfo face(widget->font());
        const QFontMetricsF metrics(widget->font());
        out << widget->objectName() << ' ' << widget->metaObject()->className() << ' ' << at.x()
            << ' ' << at.y() << ' ' << widget->width() << ' ' << widget->height() << " \""
            << face.family() << "\" " << face.pixelSize() << ' ' << face.weight() << ' '
            << metrics.ascent() << ' ' << metrics.descent() << ' ' << metrics.leading() << ' '
            << metrics.lineSpacing() << '\n';
    }
    return file.flush();
}

bool grab(QWidget &window, const QDir &out, const char *name, bool controls)
{
    const QString path = out.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    const QString listing = out.filePath(QString::fromLatin1(name) + QStringLiteral(".txt"));
    if (controls && !writeControls(window, listing)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(listing));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2 || (arguments.size() > 2 && arguments.at(2) != u"--controls")) {
        std::fputs("usage: kveldor-screenshots <output folder> [--controls]\n", stderr);
        return 2;
    }
    const QDir out(arguments.at(1));
    const bool controls = arguments.size() > 2;
    kveldor::AttemptState state;
    kveldor::TfKveldor window(state);
    window.show();
    auto *pages = window.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    const char *names[] = {"conditions-page", "solution-page"};
    for (int page = 0; page < 2; ++page) {
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        if (!grab(window, out, names[page], controls))
            return 1;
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
    return grab(window, out, "verdict", controls) ? 0 : 1;
}

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The web benchmark's baseline: the smallest Qt Widgets page, one QLabel in a window of the
// game's client size, built with the same web Qt and the same flags as the game.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Hello"));
    label.setWindowTitle(QStringLiteral("Hello"));
    label.resize(862, 572);
    label.move(75, 58);
    // As the game: setVisible keeps the window's frame, size and place on the web.
    label.setVisible(true);
    return app.exec();
}

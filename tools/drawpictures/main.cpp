// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture generator: writes the built-in pictures, the icon and the contact sheet into the
// tree.
#include "generate.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    // Drawing needs no display; the offscreen platform renders the same everywhere.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: drawpictures REPOSITORY-ROOT\n");
        return 2;
    }
    const QDir root(args.at(1));

    int written = 0;
    for (const kveldor::draw::OutputFile &file : kveldor::draw::generateAll()) {
        const QString path = root.filePath(file.path);
        QFile old(path);
        if (old.open(QIODevice::ReadOnly) && old.readAll() == file.bytes) {
            std::printf("unchanged %s\n", qPrintable(file.path));
            continue;
        }
        old.close();
        QDir().mkpath(QFileInfo(path).path());
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() ||
            !out.commit()) {
            std::fprintf(stderr, "drawpictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("wrote     %s (%lld bytes)\n", qPrintable(file.path),
                    static_cast<long long>(file.bytes.size()));
        ++written;
    }
    std::printf("%d file(s) written\n", written);
    return 0;
}

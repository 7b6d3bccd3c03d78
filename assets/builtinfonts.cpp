// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Registers the fonts under the resource folder :/fonts with Qt's font database.
#include "builtinfonts.h"

#include <QDirIterator>
#include <QFontDatabase>

namespace kveldor {

void registerBuiltInFonts()
{
    static const bool registered = [] {
        QDirIterator fonts(QStringLiteral(":/fonts"), QDir::Files);
        while (fonts.hasNext()) {
            // A font Qt cannot read leaves the designed family to the system's own fallback.
            QFontDatabase::addApplicationFont(fonts.next());
        }
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace kveldor

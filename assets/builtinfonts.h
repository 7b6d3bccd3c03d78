// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fonts built into the program, for systems that cannot be asked to install them.
#pragma once

namespace kveldor {

// Makes the fonts built into the program (the Windows build carries Liberation Serif and
// Liberation Sans, the stand-ins for Times New Roman and MS Sans Serif; the web build the same
// cut to Latin and Cyrillic, as Kveldor Web Serif and Sans) known to Qt's font database, once;
// later calls do nothing. Builds without built-in fonts have none to add. Needs a
// QGuiApplication.
void registerBuiltInFonts();

} // namespace kveldor

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The built-in pictures: JPEG bytes embedded in the program, decoded once per run on first use.
#pragma once

#include <QIcon>
#include <QImage>

namespace kveldor::pictures {

// Every picture exists at `scale` 1 and 2. The 2x picture has twice the pixels each way and a
// devicePixelRatio of 2, so its size in logical pixels, deviceIndependentSize(), is the one
// given here for both. Any scale above 1 gives the 2x picture. Sizes below are logical.

// The scale of the pictures to show on a device with `devicePixelRatio`: 2 above 1, else 1.
// At 150 % the 2x picture scaled down is sharper than the 1x one scaled up.
int scaleFor(qreal devicePixelRatio);

// The scale for this run's screens, the default below: scaleFor() of the highest device pixel
// ratio of any screen (so a window moved to a sharper screen stays sharp); 1 before a
// QGuiApplication exists.
int displayScale();

// The picture of palette item `slot`, 1 <= slot <= 25 (palette order), 50 x 50; null outside.
const QImage &item(int slot, int scale = displayScale());

// The plain white 50 x 50 picture an empty cell shows.
const QImage &blank(int scale = displayScale());

// The conditions page portrait, 200 x 195, black and white.
const QImage &portrait(int scale = displayScale());

// The wrong-answer picture, 96 x 123, black and white.
const QImage &grimace(int scale = displayScale());

// The program icon: 32 x 32, with its 64 x 64 double for 2x screens.
QIcon appIcon();

} // namespace kveldor::pictures

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures the generator draws: 25 items, the blank picture, the scholar and the icon.
#pragma once

#include <QByteArray>
#include <QImage>

namespace kveldor::draw {

constexpr int itemSide = 50;

// Every picture is drawn at `scale` 1 or 2: the 2x picture has twice the pixels each way and is
// drawn afresh from the same shapes and glyphs, not enlarged, so it is sharp on a 2x screen.

// Item `slot` in palette order, 1 <= slot <= 25: houses, residents, pets, drinks, cigarettes.
QImage drawItem(int slot, int scale = 1);

// The five rows of the palette, each drawn by its own file; 0 <= index <= 4 in palette order.
QImage drawHouse(int index, int scale);
QImage drawResident(int index, int scale);
QImage drawPet(int index, int scale);
QImage drawDrink(int index, int scale);
QImage drawPack(int index, int scale);

// Plain white, 50 x 50 (at 1x).
QImage drawBlank(int scale = 1);

// The elderly scholar, grey: the conditions page portrait (200 x 195 at 1x) and the
// wrong-answer face (96 x 123 at 1x).
QImage drawPortrait(int scale = 1);
QImage drawGrimace(int scale = 1);

// The program icon, 32 x 32, QImage::Format_Indexed8 with a 16-colour table.
QImage drawIcon();
// The icon at 64 x 64 for 2x screens: pixel art, so each pixel becomes four of the same colour.
QImage doubledIcon(const QImage &icon);
// The icon as a Windows .ico file holding one 4-bit bitmap.
QByteArray icoFile(const QImage &icon);

} // namespace kveldor::draw

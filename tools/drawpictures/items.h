// The pictures the generator draws: 25 items, the blank picture, the scholar and the icon.
#pragma once

#include <QByteArray>
#include <QImage>

namespace kveldor::draw {

constexpr int itemSide = 50;

// Item `slot` in palette order, 1 <= slot <= 25: houses, residents, pets, drinks, cigarettes.
QImage drawItem(int slot);

// The five rows of the palette, each drawn by its own file; 0 <= index <= 4 in palette order.
QImage drawHouse(int index);
QImage drawResident(int index);
QImage drawPet(int index);
QImage drawDrink(int index);
QImage drawPack(int index);

// Plain white, 50 x 50.
QImage drawBlank();

// The elderly scholar, grey: the conditions page portrait (200 x 195) and the wrong-answer
// face (96 x 123).
QImage drawPortrait();
QImage drawGrimace();

// The program icon, 32 x 32, QImage::Format_Indexed8 with a 16-colour table.
QImage drawIcon();
// The icon as a Windows .ico file holding one 4-bit bitmap.
QByteArray icoFile(const QImage &icon);

} // namespace kveldor::draw

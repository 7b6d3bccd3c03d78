// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Item pictures: dispatch by palette slot, and the pets and drinks drawn from emoji glyphs.
#include "items.h"

#include "canvas.h"

#include <QString>

namespace kveldor::draw {
namespace {

QImage emojiItem(const char *utf8, int size, int scale)
{
    QImage image = filled({itemSide * scale, itemSide * scale}, 0xffffff);
    const int offset = (itemSide - size) / 2 * scale;
    composite(image, emojiLayer(QString::fromUtf8(utf8), size * scale), {offset, offset});
    return image;
}

} // namespace

QImage drawPet(int index, int scale)
{
    // Horse, cat, rooster, fish, dog.
    static const char *const pets[5] = {"\U0001F40E", "\U0001F408", "\U0001F413", "\U0001F41F",
                                        "\U0001F415"};
    return emojiItem(pets[index], 46, scale);
}

QImage drawDrink(int index, int scale)
{
    // Water (a drop), coffee (a cup on a saucer), milk (a glass), beer (a mug), tea (a teapot).
    static const char *const drinks[5] = {"\U0001F4A7", "\u2615", "\U0001F95B", "\U0001F37A",
                                          "\U0001FAD6"};
    return emojiItem(drinks[index], 44, scale);
}

QImage drawItem(int slot, int scale)
{
    const int row = (slot - 1) / 5;
    const int index = (slot - 1) % 5;
    switch (row) {
    case 0:
        return drawHouse(index, scale);
    case 1:
        return drawResident(index, scale);
    case 2:
        return drawPet(index, scale);
    case 3:
        return drawDrink(index, scale);
    default:
        return drawPack(index, scale);
    }
}

QImage drawBlank(int scale)
{
    return filled({itemSide * scale, itemSide * scale}, 0xffffff);
}

} // namespace kveldor::draw

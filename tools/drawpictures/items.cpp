// Item pictures: dispatch by palette slot, and the pets and drinks drawn from emoji glyphs.
#include "items.h"

#include "canvas.h"

#include <QString>

namespace kveldor::draw {
namespace {

QImage emojiItem(const char *utf8, int size)
{
    QImage image = filled({itemSide, itemSide}, 0xffffff);
    const int offset = (itemSide - size) / 2;
    composite(image, emojiLayer(QString::fromUtf8(utf8), size), {offset, offset});
    return image;
}

} // namespace

QImage drawPet(int index)
{
    // Horse, cat, rooster, fish, dog.
    static const char *const pets[5] = {"\U0001F40E", "\U0001F408", "\U0001F413", "\U0001F41F",
                                        "\U0001F415"};
    return emojiItem(pets[index], 46);
}

QImage drawDrink(int index)
{
    // Water (a drop), coffee (a cup on a saucer), milk (a glass), beer (a mug), tea (a teapot).
    static const char *const drinks[5] = {"\U0001F4A7", "\u2615", "\U0001F95B", "\U0001F37A",
                                          "\U0001FAD6"};
    return emojiItem(drinks[index], 44);
}

QImage drawItem(int slot)
{
    const int row = (slot - 1) / 5;
    const int index = (slot - 1) % 5;
    switch (row) {
    case 0:
        return drawHouse(index);
    case 1:
        return drawResident(index);
    case 2:
        return drawPet(index);
    case 3:
        return drawDrink(index);
    default:
        return drawPack(index);
    }
}

QImage drawBlank()
{
    return filled({itemSide, itemSide}, 0xffffff);
}

} // namespace kveldor::draw

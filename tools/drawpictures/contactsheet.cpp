// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The contact sheet: every built-in picture and the icon, with names, as drawn at 1x and at 2x.
#include "canvas.h"
#include "generate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace kveldor::draw {
namespace {

// Both the measuring functions and section() lay out with these constants, in sheet pixels that
// stay the same for the 1x and the 2x set; only the pictures grow.
constexpr int margin = 16;
constexpr int columnWidth = 124;
constexpr int captionHeight = 18;
constexpr int gap = 24;
constexpr int headingHeight = 28;

// Indexed like PictureSet::items, so the order must follow the palette slots less one: slot 12,
// the cat, is entry 11. The strings are UTF-8 and are decoded when drawn.
const char *const itemNames[25] = {"Белый дом",
                                   "Голубой дом",
                                   "Жёлтый дом",
                                   "Зелёный дом",
                                   "Красный дом",
                                   "Англичанин Дарнвуд",
                                   "Датчанин Вельбю",
                                   "Немец Гренцель",
                                   "Норвежец Тьёрдаль",
                                   "Швед Линдквар",
                                   "Конь",
                                   "Кошка",
                                   "Петух",
                                   "Рыба",
                                   "Собака",
                                   "Вода",
                                   "Кофе",
                                   "Молоко",
                                   "Пиво",
                                   "Чай",
                                   "Dunhill",
                                   "Rothmans",
                                   "Pall Mall",
                                   "Marlboro",
                                   "Winfield"};

struct Labelled
{
    QImage image;
    QString caption;
};

// Must add up the same steps that section() takes, including the bare 8 pixels between item rows,
// or the sections overlap or run off the sheet. With 50-pixel items and a 195-pixel portrait: 28 +
// 5 * 76 + 195 + 18 + 24 = 645. The portrait stands for the whole bottom row because it is the
// tallest picture there. `items` must not be empty.
int sectionHeight(const PictureSet &pictures)
{
    const int itemRows = 5 * (pictures.items.front().height() + captionHeight + 8);
    return headingHeight + itemRows + pictures.portrait.height() + captionHeight + gap;
}

int sectionWidth(const PictureSet &pictures)
{
    // Four pictures side by side have three gaps. At 1x the five columns are wider (620 against
    // 450), at 2x this row is (828).
    const int others = pictures.blank.width() + pictures.portrait.width() +
                       pictures.grimace.width() + pictures.icon.width() + 3 * gap;
    return std::max(5 * columnWidth, others);
}

void caption(QPainter &p, const QRect &below, const QString &text)
{
    // QRect::bottom() is the last row inside the picture, so + 3 leaves two clear rows; the box is
    // shortened by the same 3 to stay within captionHeight.
    const QRect box(below.center().x() - columnWidth / 2, below.bottom() + 3, columnWidth,
                    captionHeight - 3);
    p.drawText(box, Qt::AlignHCenter | Qt::AlignTop,
               p.fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
}

// Draws one set from `top` down and returns where the next section starts. It needs all 25 items,
// square and of one size, since `side` serves as both width and height.
int section(QPainter &p, const PictureSet &pictures, const QString &heading, int top)
{
    p.setFont(textFont(15, true));
    p.drawText(QRect(margin, top, 400, headingHeight), Qt::AlignLeft | Qt::AlignTop, heading);
    p.setFont(textFont(11, false));
    int y = top + headingHeight;
    const int side = pictures.items.front().width();
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            const int index = row * 5 + col;
            // Centres the picture in its column: a 50-pixel item starts 37 pixels in, a 100-pixel
            // one 12.
            const QRect place(margin + col * columnWidth + (columnWidth - side) / 2, y, side, side);
            p.drawImage(place.topLeft(), pictures.items[std::size_t(index)]);
            caption(p, place, QString::fromUtf8(itemNames[index]));
        }
        y += side + captionHeight + 8;
    }
    const Labelled others[4] = {{pictures.blank, QStringLiteral("blank")},
                                {pictures.portrait, QStringLiteral("portrait")},
                                {pictures.grimace, QStringLiteral("grimace")},
                                {pictures.icon, QStringLiteral("icon")}};
    int x = margin;
    for (const Labelled &other : others) {
        const QRect place(QPoint(x, y), other.image.size());
        p.drawImage(place.topLeft(), other.image);
        caption(p, place, other.caption);
        x += other.image.width() + gap;
    }
    return top + sectionHeight(pictures);
}

} // namespace

QImage contactSheet(const SheetPictures &pictures)
{
    const int width =
        2 * margin + std::max(sectionWidth(pictures.normal), sectionWidth(pictures.doubled));
    // There is no separate bottom margin: the gap that ends each section's height serves as one.
    const int height = margin + sectionHeight(pictures.normal) + sectionHeight(pictures.doubled);
    QImage sheet = filled({width, height}, 0xdcdcdc);
    QPainter p(&sheet);
    p.setPen(QColor(0x20, 0x20, 0x20));
    // The returned position places the 2x section directly below the 1x one.
    const int middle = section(p, pictures.normal, QStringLiteral("1\u00d7"), margin);
    section(p, pictures.doubled, QStringLiteral("2\u00d7 (for 150 % and 200 % screens)"), middle);
    // Painting has to finish before the sheet's pixels are converted.
    p.end();
    return sheet.convertToFormat(QImage::Format_RGB32);
}

} // namespace kveldor::draw

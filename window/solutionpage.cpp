// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The solution page: palette, board, instructions, clue list, entrant fields and status lines.
#include "catalogue.h"
#include "components.h"

namespace kveldor {

namespace {
// These names are plain strings that rows use to refer to one another, so the compiler can't catch
// a misspelt one. The page's name serves as the page description's own name and as the parent of
// the rows that stand directly on the page.
const QString kPage = QStringLiteral("TabSheet2");
// Names the group's own row, the parent of the items, of the two hidden pictures and of the two
// result lines, and an entry in the page's list of controls. The constant keeps them all the same.
const QString kPalette = QStringLiteral("GroupBox1");
const QString kBoard = QStringLiteral("GroupBox2");

// Palette and board share one grid: a 56-pixel pitch from (8, 24).
constexpr int gridLeft(int column) { return 8 + 56 * column; }
// Measured inside the group box, not on the page. With pictures of 50 pixels the pitch leaves 6
// between neighbours: row 0 spans 24 to 74 and row 1 begins at 80.
constexpr int gridTop(int row) { return 24 + 56 * row; }

// Slots and cells share one run of names, which works because their numbers don't overlap: 1 to 25
// for the palette, 26 to 50 for the board. Image51, added by hand below, takes the next number.
QString pictureName(int number)
{
    // At least two digits, padded with a zero: slot 7 gives Image07, cell 26 gives Image26.
    return QStringLiteral("Image%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The palette as an attempt begins: each item in sight with its catalogue text.
// Presenter::showItem brings back the same text and visibility on a reset, so a change to either
// belongs in both places.
std::vector<Component> paletteItems()
{
    std::vector<Component> rows;
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        // The slot goes in twice: beside PictureSource::Item it picks the picture, and at the end
        // it is the number the control stands for.
        rows.push_back({pictureName(slot), Kind::Picture, kPalette, gridLeft(slotColumn(slot)),
                        gridTop(slotRow(slot)), 50, 50, {}, AutoSize, Colour::Default,
                        Colour::Default, {}, PictureSource::Item, slot, itemText(slot), slot});
    }
    return rows;
}

// The board as an attempt begins: every cell holds the blank and no text. Presenter::showCell
// later swaps in the picture of the item placed there, or the blank again.
std::vector<Component> boardCells()
{
    std::vector<Component> rows;
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        // Not const, because two of the cells are moved off the computed place below. Their top
        // and size stay on the grid.
        int left = gridLeft(cellColumn(cell));
        if (cell == 41 || cell == 45) // these two stand one pixel left of the grid
            --left;
        // The 0 stands where a palette row has its slot, as no item lies here yet. The cell's own
        // number comes last, so Image26 carries 26.
        rows.push_back({pictureName(cell), Kind::Picture, kBoard, left, gridTop(cellRow(cell)), 50,
                        50, {}, AutoSize, Colour::Default, Colour::Default, {},
                        PictureSource::Blank, 0, {}, cell});
    }
    return rows;
}

// Joins the fixed rows, the palette, the hidden controls and the board into one list. A group
// box's row comes before the rows that name it as parent.
std::vector<Component> solutionComponents()
{
    // Left and top count from the parent named in the row: the palette group stands at (16, 40),
    // so its first picture at (8, 24) lands at (24, 64) on the page. Fields left out at the end of
    // a row, as in the edits, take their defaults. The line breaks and leading spaces in the clues
    // are part of the text and line up the numbers and the continued lines.
    std::vector<Component> rows = {
        {QStringLiteral("Label8"), Kind::Label, kPage, 96, 11, 397, 22, kTimes19,
         Bold | Centred | WordWrap | AutoSize, Colour::Red, Colour::Default,
         QStringLiteral(u"Расставьте все 25 объектов по своим местам.")},
        {QStringLiteral("Label4"), Kind::Label, kPage, 616, 16, 220, 90, kTimes13,
         Bold | WordWrap | AutoSize, Colour::Navy, Colour::Default,
         QStringLiteral(u"Выберите нужную картинку, нажмите клавишу <Alt> на клавиатуре и левую "
                        u"кнопку мыши, неотпуская их перетащите картинку на свободное поле справа "
                        u"и отпустите клавишу <Alt> и левую кнопку мыши.")},
        {QStringLiteral("Label7"), Kind::Label, kPage, 680, 112, 76, 19, kTimes16,
         Bold | Underline | AutoSize, Colour::Blue, Colour::Default,
         QStringLiteral(u"Подсказки")},
        {QStringLiteral("Memo5"), Kind::Memo, kPage, 616, 136, 233, 313, {},
         WordWrap | FlatBorder, Colour::Default, Colour::InactiveCaptionText,
         QStringLiteral(u"  1. Англичанин живет в красном доме.\n"
                        u"  2. Швед держит собаку.\n"
                        u"  3. Датчанин пьет чай.\n"
                        u"  4. Зеленый дом стоит слева от белого.\n"
                        u"  5. Жилец зеленого дома пьет кофе.\n"
                        u"  6. Человек, который курит Pall Mall, \n"
                        u"      держит птицу. \n"
                        u"  7. Жилец из среднего дома пьет \n"
                        u"     молоко.\n"
                        u"  8. Жилец из желтого дома курит Dunhill. \n"
                        u"  9. Норвежец живет в первом доме.\n"
                        u"10. Курильщик Marlboro живет около \n"
                        u"      того, кто  держит кошку.\n"
                        u"11. Человек, который содержит лошадь, \n"
                        u"      живет около того, кто курит Dunhill.\n"
                        u"12. Курильщик сигарет Winfield пьет \n"
                        u"      пиво. \n"
                        u"13. Норвежец живет около голубого \n"
                        u"      дома.\n"
                        u"14. Немец курит Rothmans.\n"
                        u"15. Курильщик Marlboro живет по \n"
                        u"      соседству с человеком, который\n"
                        u"      пьет воду. ")},
        {QStringLiteral("Label5"), Kind::Label, kPage, 32, 352, 549, 48, kTimes21,
         Bold | Underline | Centred | WordWrap | AutoSize, Colour::Red, Colour::Default,
         QStringLiteral(u"Внимание! Каждую картинку можно переместить только ОДИН раз")},
        {QStringLiteral("Label6"), Kind::Label, kPage, 88, 408, 454, 15, kTimes13,
         Bold | WordWrap | AutoSize, Colour::Red, Colour::Default,
         QStringLiteral(u"За правильный ответ даётся 100 баллов. За каждую ошибку вычитается 1 "
                        u"балл.")},
        {QStringLiteral("lblFamily"), Kind::Label, kPage, 16, 432, 59, 15, kTimes13,
         Bold | AutoSize, Colour::Navy, Colour::Default, QStringLiteral(u"Фамилия:")},
        {QStringLiteral("Edit_Family"), Kind::Edit, kPage, 88, 432, 201, 21, {}, NoFlags},
        {QStringLiteral("lbl_School"), Kind::Label, kPage, 304, 432, 44, 15, kTimes13,
         Bold | AutoSize, Colour::Navy, Colour::Default, QStringLiteral(u"Школа:")},
        {QStringLiteral("Edit_School"), Kind::Edit, kPage, 352, 432, 57, 21, {}, NoFlags},
        {QStringLiteral("lblKlass"), Kind::Label, kPage, 456, 432, 38, 15, kTimes13,
         Bold | AutoSize, Colour::Navy, Colour::Default, QStringLiteral(u"Класс:")},
        {QStringLiteral("Edit1"), Kind::Edit, kPage, 496, 432, 49, 21, {}, NoFlags},
        {QStringLiteral("lblStartTime"), Kind::Label, kPage, 16, 464, 70, 15, kTimes13,
         Bold | AutoSize, Colour::Navy, Colour::Default, QStringLiteral("lblStartTime")},
        {QStringLiteral("lblFinishTime"), Kind::Label, kPage, 16, 488, 77, 15, kTimes13,
         Bold | AutoSize | Hidden, Colour::Navy, Colour::Default, QStringLiteral("lblFinishTime")},
        {QStringLiteral("lblPopytka"), Kind::Label, kPage, 616, 488, 233, 16, kSans13,
         Bold | AutoSize, Colour::Maroon, Colour::Default,
         QStringLiteral(u"Количество попыток:")},
        {QStringLiteral("lblTotalTime"), Kind::Label, kPage, 613, 512, 102, 16, kSans13,
         Bold | AutoSize, Colour::Maroon, Colour::Default, QStringLiteral(u"Общее время:")},
        {QStringLiteral("btnClose"), Kind::Button, kPage, 20, 510, 73, 25, kSans13, Bold,
         Colour::Default, Colour::Default, QStringLiteral(u"Закрыть")},
        {QStringLiteral("btnClean"), Kind::Button, kPage, 108, 510, 73, 25, kSans13, Bold,
         Colour::Default, Colour::Default, QStringLiteral(u"Сброс")},
        {kPalette, Kind::GroupBox, kPage, 16, 40, 289, 305, {}, TabStop, Colour::Default,
         Colour::Default, QStringLiteral(u" Выбери нужную картинку и перетащи ")},
        {kBoard, Kind::GroupBox, kPage, 320, 40, 289, 305, {}, TabStop, Colour::Default,
         Colour::Default, QStringLiteral(u"  Вставь картинку в нужное поле: ")},
    };
    // The temporary vector lives until the loop ends, so its rows can be moved out instead of
    // copied.
    for (Component &item : paletteItems())
        rows.push_back(std::move(item));
    // Never shown by the Presenter, but needed: showCell copies this control's picture into every
    // empty cell.
    rows.push_back({QStringLiteral("Image51"), Kind::Picture, kPalette, 143, 36, 50, 50, {},
                    AutoSize | Hidden, Colour::Default, Colour::Default, {},
                    PictureSource::Blank});
    // Lies over the middle of the palette, hidden until a wrong verdict; a reset hides it again.
    // Shrink fits the picture to the height of 105, with the width in proportion.
    rows.push_back({QStringLiteral("imgKveldor"), Kind::Picture, kPalette, 112, 36, 81, 105, {},
                    Shrink | Hidden, Colour::Default, Colour::Default, {},
                    PictureSource::Grimace});
    // The two result lines sit at the bottom of the palette group: the verdict lowest, the
    // score directly above it.
    rows.push_back({QStringLiteral("lblAnswer"), Kind::Label, kPalette, 2, 283, 285, 20, kSans16,
                    Bold | Centred | Hidden, Colour::Maroon, Colour::Default,
                    QStringLiteral("lblAnswer")});
    // Its bottom, 263 + 20 = 283, meets the top of the verdict line. Both lines reach into the
    // palette's lowest row, which begins at 248, so they stay hidden while items are laid out
    // there. The Presenter updates this text at each placement and shows it only with the verdict.
    rows.push_back({QStringLiteral("lblErrors"), Kind::Label, kPalette, 2, 263, 285, 20, kSans16,
                    Bold | Centred | Hidden, Colour::Maroon, Colour::Default,
                    QStringLiteral(u"Сумма набранных очков")});
    for (Component &cell : boardCells())
        rows.push_back(std::move(cell));
    return rows;
}

} // namespace

// Built on the first call and kept until the program ends, so the reference stays valid and later
// calls cost nothing. Call it only once main() runs: another file's static initialiser may come
// before the names above are constructed.
const PageDescription &solutionPage()
{
    // The list of names has an order of its own, not that of the rows: btnClose comes before the
    // edits and btnClean after them. Each pair after it puts a caption before the control it
    // describes. A control renamed in its row must be renamed here too.
    static const PageDescription page{
        kPage,
        QStringLiteral(u"Решение и результаты"),
        solutionComponents(),
        {kPalette, kBoard, QStringLiteral("btnClose"), QStringLiteral("Edit_Family"),
         QStringLiteral("Edit_School"), QStringLiteral("Edit1"), QStringLiteral("btnClean"),
         QStringLiteral("Memo5")},
        {{QStringLiteral("lblFamily"), QStringLiteral("Edit_Family")},
         {QStringLiteral("lbl_School"), QStringLiteral("Edit_School")},
         {QStringLiteral("lblKlass"), QStringLiteral("Edit1")},
         {QStringLiteral("Label7"), QStringLiteral("Memo5")}},
    };
    return page;
}

} // namespace kveldor

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The conditions page: the heading, the introduction, the general conditions and the clues.
#include "components.h"

namespace kveldor {

namespace {
// The parent of every row below and the name of the page itself, so the rows attach to the page
// and not to a group box. The page data copies it on the first call of conditionsPage(), so that
// call must come after this file's statics are set up, not from another file's static initialiser.
const QString kPage = QStringLiteral("TabSheet1");
} // namespace

// Hands out one shared, read-only description that buildPage() can turn into widgets; calling this
// creates no widget. The tab order refers to rows by their names, so renaming a row means changing
// its entry there too. It starts with btnExit although that row comes last: row order decides
// stacking, the list at the end decides Tab.
const PageDescription &conditionsPage()
{
    // Built on the first call and kept for later ones. Rows are filled by position, so a field can
    // be left out only at the end: Image1 passes {} for its font and its text just to reach the
    // picture source. Positions are left, top, width, height: Memo3 ends at 16 + 401 = 417 and
    // Memo4 starts at 424, so widening Memo3 by more than 7 makes them overlap. Memo2 ends at 208
    // + 105 = 313 while Label1 starts at 312, so Label1 must stay the later row to be drawn over
    // the shared pixel row. Label2 and Label3 need the same text, or the heading's two copies no
    // longer match.
    static const PageDescription page{
        kPage,
        QStringLiteral(u"Условия задачи"),
        {
            {QStringLiteral("Image1"), Kind::Picture, kPage, 0, 0, 201, 193, {}, NoFlags,
             Colour::Default, Colour::Default, {}, PictureSource::Portrait},
            // The heading is drawn twice: the navy copy over the aqua one, 2 right and 1 down,
            // so the aqua shows as a light edge at its top left. Label3 comes later: on top.
            {QStringLiteral("Label2"), Kind::Label, kPage, 280, 16, 414, 55, kTimes48,
             Bold | Centred, Colour::Aqua, Colour::Default, QStringLiteral(u"Задача Квелдора")},
            {QStringLiteral("Label3"), Kind::Label, kPage, 282, 17, 414, 55, kTimes48,
             Bold | Centred, Colour::Navy, Colour::Default, QStringLiteral(u"Задача Квелдора")},
            {QStringLiteral("Memo1"), Kind::Memo, kPage, 224, 120, 561, 57, kTimes19,
             Bold | Centred | WordWrap | NoBorder, Colour::Navy, Colour::MenuBar,
             QStringLiteral(u"Л.Квелдор придумал эту задачку в прошлом веке и полагал, \n"
                            u"что 98% жителей Земли будут не в состоянии ее решить.")},
            {QStringLiteral("Memo2"), Kind::Memo, kPage, 56, 208, 793, 105, kSans13,
             Bold | WordWrap | NoBorder, Colour::Navy, Colour::MenuBar,
             QStringLiteral(
                 u"1. Есть 5 домов разного цвета.\n"
                 u"2. В каждом доме живет по одному человеку отличной друг от друга "
                 u"национальности.\n"
                 u"3. Каждый жилец пьет только один определенный напиток, курит определенную "
                 u"марку сигарет \n"
                 u"    и держит определенное животное.\n"
                 u"4. Никто из 5 человек не пьет одинаковые с другими напитки, не курит "
                 u"одинаковые сигареты \n"
                 u"    и не держит одинаковое животное.")},
            {QStringLiteral("Label1"), Kind::Label, kPage, 304, 312, 94, 22, kTimes19,
             Bold | Underline, Colour::Red, Colour::Default, QStringLiteral(u"Подсказки")},
            {QStringLiteral("Memo3"), Kind::Memo, kPage, 16, 345, 401, 161, kTimes16,
             Bold | WordWrap | NoBorder, Colour::Red, Colour::MenuBar,
             QStringLiteral(u"1. Англичанин живет в красном доме.\n"
                            u"2. Швед держит собаку.\n"
                            u"3. Датчанин пьет чай.\n"
                            u"4. Зеленый дом стоит слева от белого.\n"
                            u"5. Жилец зеленого дома пьет кофе.\n"
                            u"6. Человек, который курит Pall Mall, держит птицу. \n"
                            u"7. Жилец из среднего дома пьет молоко.\n"
                            u"8. Жилец из желтого дома курит Dunhill. ")},
            {QStringLiteral("Memo4"), Kind::Memo, kPage, 424, 344, 409, 201, kTimes16,
             Bold | WordWrap | NoBorder, Colour::Red, Colour::MenuBar,
             QStringLiteral(u"  9. Норвежец живет в первом доме.\n"
                            u"10. Курильщик Marlboro живет около того, кто \n"
                            u"      держит кошку.\n"
                            u"11. Человек, который содержит лошадь, живет около \n"
                            u"      того, кто курит Dunhill.\n"
                            u"12. Курильщик сигарет Winfield пьет пиво. \n"
                            u"13. Норвежец живет около голубого дома.\n"
                            u"14. Немец курит Rothmans.\n"
                            u"15. Курильщик Marlboro живет по соседству с \n"
                            u"      человеком, который пьет воду. ")},
            {QStringLiteral("btnExit"), Kind::Button, kPage, 20, 510, 73, 25, kSans13, Bold,
             Colour::Default, Colour::Default, QStringLiteral(u"Закрыть")},
        },
        {QStringLiteral("btnExit"), QStringLiteral("Memo1"), QStringLiteral("Memo2"),
         QStringLiteral("Memo3"), QStringLiteral("Memo4")},
    };
    // The object is static, so the reference stays valid after the return and callers need not
    // copy it. No field labels are given, so that list is empty.
    return page;
}

} // namespace kveldor

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The spoken texts. Item texts are names that do not decline ("Pall Mall", "Немец Гренцель"), so
// every phrase puts them after a noun in apposition: "картинка Красный дом".
#include "spokentexts.h"

#include "catalogue.h"

namespace kveldor {

// Gives a null string for a row outside 0..4. The names stay in lower case because cellText puts
// them in mid-phrase; rowText raises the first letter itself.
QString categoryName(int row)
{
    static const char16_t *const names[kCategoryCount] = {
        u"цвет дома", u"жилец", u"животное", u"напиток", u"сигареты",
    };
    return row >= 0 && row < kCategoryCount ? QString::fromUtf16(names[row]) : QString();
}

QString cellText(int cell, const QString &itemText)
{
    // Cell 38 is 12 past the first cell, so row 12 / 5 = 2 and column 12 % 5 = 2: "Дом 3,
    // животное: …". The two-string arg fills %2 and %3 in one pass, so a percent sign in a name is
    // never taken for a place marker.
    return QStringLiteral(u"Дом %1, %2: %3")
        .arg(cellColumn(cell) + 1)
        .arg(categoryName(cellRow(cell)),
             itemText.isEmpty() ? QStringLiteral(u"пусто") : itemText);
}

QString takenItemText(const QString &itemText)
{
    return itemText + QStringLiteral(u", взята");
}

QString pickText(const QString &itemText)
{
    return QStringLiteral(u"Взята картинка ") + itemText;
}

QString putBackText(const QString &itemText)
{
    return QStringLiteral(u"Картинка %1 возвращена на место").arg(itemText);
}

QString placementText(int cell, const QString &itemText, const QString &coveredText)
{
    // A text that is no item's gives slot 0, and slotRow(0) would come out as row 0 by integer
    // division; isSlot keeps such a text from passing for a house colour. "Красный дом" is slot 5,
    // row 0: on cell 28 (row 0) the short form is used, on cell 43 (row 3) the category is named.
    const int slot = slotOfText(itemText);
    QString text = isSlot(slot) && slotRow(slot) == cellRow(cell)
                       ? QStringLiteral(u"Дом %1: %2").arg(cellColumn(cell) + 1).arg(itemText)
                       : cellText(cell, itemText);
    if (!coveredText.isEmpty())
        text += QStringLiteral(u" вместо картинки ") + coveredText;
    return text;
}

QString inHandText(const QString &itemText)
{
    return QStringLiteral(u"В руке картинка ") + itemText;
}

QString rowText(int row, const QStringList &itemTexts)
{
    QString category = categoryName(row);
    // Needs a row in 0..4: any other gives an empty name, with no first letter to raise.
    category[0] = category[0].toUpper();
    QStringList houses;
    // The list's length decides how many houses are read; index 0 is spoken as house 1.
    for (int house = 0; house < itemTexts.size(); ++house) {
        const QString &text = itemTexts[house];
        houses << QStringLiteral(u"дом %1 %2")
                      .arg(house + 1)
                      .arg(text.isEmpty() ? QStringLiteral(u"пусто") : text);
    }
    return category + QStringLiteral(u": ") + houses.join(QStringLiteral(", "));
}

QString edgeText(bool board)
{
    return board ? QStringLiteral(u"Край доски") : QStringLiteral(u"Край палитры");
}

QString nothingInHandText()
{
    return QStringLiteral(u"Картинка не взята");
}

QString gridKeysText(bool board)
{
    return board ? QStringLiteral(u"Пробел или Enter ставит взятую картинку, цифра от 1 до 5 "
                                  u"переходит к этому дому, 0 читает ряд, Esc возвращает взятую.")
                 : QStringLiteral(u"Пробел или Enter берёт картинку, цифра от 1 до 5 ставит её "
                                  u"в этот дом своего ряда, Esc возвращает взятую.");
}

QString closeText()
{
    return QStringLiteral(u"Сразу завершает игру, ничего не сохраняется.");
}

QString resetText(const QString &attemptsLine)
{
    // An empty attempts line simply drops out here.
    return asSentences({QStringLiteral(u"Доска очищена, все картинки снова в палитре"),
                        attemptsLine});
}

QString asSentences(const QStringList &lines)
{
    QStringList sentences;
    for (const QString &line : lines) {
        // Trimmed before the tests below, so that a blank after the final mark does not bring a
        // second one.
        QString sentence = line.trimmed();
        if (sentence.isEmpty())
            continue;
        // "ОТВЕТ ВЕРНЫЙ!" keeps its own mark, while "Количество попыток: 1" gains a full stop.
        if (!sentence.endsWith(u'.') && !sentence.endsWith(u'!') && !sentence.endsWith(u'?'))
            sentence += u'.';
        sentences << sentence;
    }
    return sentences.join(u' ');
}

} // namespace kveldor

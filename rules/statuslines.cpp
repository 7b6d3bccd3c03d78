// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Builds each status line from its fixed prefix (trailing blank included) and its value.
#include "statuslines.h"

namespace kveldor {

QString attemptsLine(int attempts)
{
    return QStringLiteral(u"Количество попыток: ") + QString::number(attempts);
}

QString startLine(double startTime, const QLocale &locale)
{
    return QStringLiteral(u"Начало работы ") + formatTimeOfDay(startTime, locale);
}

QString finishLine(double finishTime, const QLocale &locale)
{
    // "папытки" is the line's long-standing spelling, kept as players have always seen it.
    return QStringLiteral(u"Время окончания последней папытки: ") +
           formatTimeOfDay(finishTime, locale);
}

QString totalLine(double startTime, double finishTime, const QLocale &locale)
{
    return QStringLiteral(u"Общее время: ") +
           formatDuration(elapsedTimeOfDay(startTime, finishTime), locale);
}

QString scoreLine(int score)
{
    return QStringLiteral(u"Сумма очков=") + QString::number(score);
}

QString verdictLine(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Right:
        return QStringLiteral(u"ОТВЕТ ВЕРНЫЙ!");
    case Verdict::Wrong:
        return QStringLiteral(u"ОТВЕТ НЕВЕРНЫЙ!");
    case Verdict::None:
        break;
    }
    return {};
}

} // namespace kveldor

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The status texts the solution page shows: attempts, start, finish, total, score and verdict.
#pragma once

#include "attemptstate.h"

#include <QLocale>
#include <QString>

namespace kveldor {

QString attemptsLine(int attempts);                   // "Количество попыток: 1"
QString startLine(double startTime, const QLocale &locale = QLocale());
QString finishLine(double finishTime, const QLocale &locale = QLocale());
// The time from start to finish, written as a duration (hours, minutes and seconds, no day
// period, whatever the locale); across midnight the time that passed.
QString totalLine(double startTime, double finishTime, const QLocale &locale = QLocale());
QString scoreLine(int score);                         // "Сумма очков=-25"
// "ОТВЕТ ВЕРНЫЙ!" or "ОТВЕТ НЕВЕРНЫЙ!"; empty for Verdict::None.
QString verdictLine(Verdict verdict);

} // namespace kveldor

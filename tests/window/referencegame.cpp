// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference model: the game's rules and the page's reactions, written out anew.
#include "referencegame.h"

#include "catalogue.h"
#include "oracle.h"
#include "timeofday.h"

using namespace Qt::Literals::StringLiterals;

namespace kveldor::testing {

int ReferenceGame::answerCell(int slot)
{
    return oracle::rightCell(itemText(slot));
}

// Starts with each palette item shown. `now` becomes the start time from which every later total
// is measured; a reset leaves it alone.
ReferenceGame::ReferenceGame(double now) : m_startTime(now)
{
    m_page.itemShown.fill(true);
    m_page.attempts = u"Количество попыток: 1"_s;
    m_page.start = u"Начало работы "_s + timeText(now);
}

QString ReferenceGame::timeText(double time) const
{
    return formatTimeOfDay(time);
}

QString ReferenceGame::totalText() const
{
    // The times carry no date: a finish before the start is on the next day.
    double elapsed = m_finishTime - m_startTime;
    // Times are fractions of a day, so 1.0 is one whole day: a start at 0.99 and a finish at 0.01
    // give -0.98, corrected to 0.02, about 29 minutes.
    if (elapsed < 0)
        elapsed += 1.0;
    return u"Общее время: "_s + formatDuration(elapsed);
}

void ReferenceGame::drop(int slot, int cell, double now)
{
    ++m_placeCount;
    // The score text follows each drop, but the page shows it only after the 25th.
    m_score += oracle::rightCell(itemText(slot)) == cell ? 4 : -1;
    m_page.score = u"Сумма очков="_s + QString::number(m_score);
    m_page.cellSlot[cell] = slot;
    m_page.itemShown[slot] = false;
    if (m_placeCount < 25)
        return;
    // Only 25 right placements reach 100 (25 * 4); a single miss gives at most 24 * 4 - 1 = 95.
    const bool right = m_score == 100;
    (right ? m_right : m_wrong) += 1;
    m_finishTime = now;
    m_page.grimaceShown = !right;
    m_page.verdict = right ? u"ОТВЕТ ВЕРНЫЙ!"_s : u"ОТВЕТ НЕВЕРНЫЙ!"_s;
    m_page.verdictShown = true;
    m_page.scoreShown = true;
    m_page.finish = u"Время окончания последней папытки: "_s + timeText(m_finishTime);
    m_page.finishShown = true;
    m_page.attempts = u"Количество попыток: "_s + QString::number(m_attempts);
    m_page.total = totalText();
}

void ReferenceGame::reset(double now)
{
    m_page.grimaceShown = false;
    m_page.verdictShown = false;
    m_page.scoreShown = false;
    // The line shows the count before this reset; the attempt it begins is counted later.
    m_page.attempts = u"Количество попыток: "_s + QString::number(m_attempts);
    ++m_attempts;
    // Must be set before totalText() below, which reads it. The finish line's visibility is left
    // as it was, unlike the verdict's and the score's.
    m_finishTime = now;
    m_placeCount = 0;
    m_score = 0;
    m_page.finish = u"Время окончания последней папытки: "_s + timeText(m_finishTime);
    m_page.total = totalText();
    m_page.itemShown.fill(true);
    m_page.cellSlot.fill(0);
}

void ReferenceDrag::press(int slot, Qt::MouseButton button, bool alt, QPoint globalPos)
{
    // A pointer takes over from the keyboard: its pick goes back.
    if ((m_state != State::Idle && m_state != State::Holding) || slot == 0 ||
        button != Qt::LeftButton || !alt)
        return;
    m_state = State::Armed;
    m_source = slot;
    m_pressPos = globalPos;
}

void ReferenceDrag::move(QPoint globalPos)
{
    const QPoint distance = globalPos - m_pressPos;
    // Either axis alone is enough: (5, 0) starts a drag, (4, 4) does not. The distance counts from
    // the press, so small moves add up, and moving back does not end a drag.
    if (m_state == State::Armed && (qAbs(distance.x()) >= 5 || qAbs(distance.y()) >= 5))
        m_state = State::Dragging;
}

void ReferenceDrag::pick(int slot)
{
    // A second pick replaces the held slot; during a pointer gesture a pick is ignored.
    if (m_state == State::Idle || m_state == State::Holding) {
        m_state = State::Holding;
        m_source = slot;
    }
}

std::optional<int> ReferenceDrag::put(int cell)
{
    // Cell 0 means no cell, and the item then stays held.
    if (m_state != State::Holding || cell == 0)
        return std::nullopt;
    m_state = State::Idle;
    return m_source;
}

std::optional<int> ReferenceDrag::release(Qt::MouseButton button, int cellUnder)
{
    // Letting go of the right button ends the gesture too, and can drop; other buttons change
    // nothing.
    if (m_state == State::Idle || m_state == State::Holding ||
        (button != Qt::LeftButton && button != Qt::RightButton))
        return std::nullopt;
    // Read before the state is cleared. A press that never became a drag drops nothing, even over
    // a cell.
    const bool drops = m_state == State::Dragging && cellUnder != 0;
    m_state = State::Idle;
    return drops ? std::optional<int>(m_source) : std::nullopt;
}

void ReferenceDrag::escape(bool alt)
{
    // With Alt down the gesture goes on; otherwise a keyboard pick is given up as well.
    if (!alt)
        m_state = State::Idle;
}

void ReferenceDrag::lostTheMouse()
{
    m_state = State::Idle;
}

} // namespace kveldor::testing

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Scoring of placements, the verdict of an attempt and the attempt counter.
#include "attemptstate.h"

#include <utility>

namespace kveldor {

namespace {
// 25 correct placements at +4 each: the only way to reach it.
constexpr int kFullScore = kItemCount * 4;
} // namespace

AttemptState::AttemptState(Clock clock) : m_clock(std::move(clock)) {}

void AttemptState::StartWork()
{
    m_attempts = 1;
    m_startTime = m_clock();
    clearAttempt();
}

bool AttemptState::CanPlace(int cell, int slot) const
{
    // Each item once per attempt: a 26th placement finds every item placed already.
    return isCell(cell) && isSlot(slot) && !m_itemPlaced[slot - kFirstSlot];
}

PlacementResult AttemptState::RecordPlacement(int cell, const QString &text)
{
    const int slot = slotOfText(text);
    if (!CanPlace(cell, slot))
        return {false, m_score, m_placeCount, Verdict::None, 0};

    ++m_placeCount;
    m_placed[m_placeCount - 1] = text;
    // A covered item stays placed: it does not come back to the palette.
    const int covered = m_board[cell - kFirstCell];
    m_board[cell - kFirstCell] = slot;
    m_itemPlaced[slot - kFirstSlot] = true;
    // A correct placement adds 4, not 5: with a wrong one costing 1, each mistake among the 25
    // placements costs 5 of the 100.
    m_score += (text == Answers(cell)) ? 4 : -1;

    Verdict verdict = Verdict::None;
    if (m_placeCount == kItemCount && m_score < kFullScore)
        verdict = Verdict::Wrong;
    else if (m_score == kFullScore)
        verdict = Verdict::Right;
    if (verdict != Verdict::None)
        m_finishTime = m_clock();
    return {true, m_score, m_placeCount, verdict, covered};
}

int AttemptState::NextAttempt()
{
    ++m_attempts;
    m_finishTime = m_clock();
    clearAttempt();
    return m_attempts - 1;
}

int AttemptState::ItemOn(int cell) const
{
    return isCell(cell) ? m_board[cell - kFirstCell] : 0;
}

bool AttemptState::IsPlaced(int slot) const
{
    return isSlot(slot) && m_itemPlaced[slot - kFirstSlot];
}

const QString &AttemptState::Placed(int k) const
{
    static const QString none;
    return (k >= 1 && k <= kItemCount) ? m_placed[k - 1] : none;
}

void AttemptState::clearAttempt()
{
    m_placeCount = 0;
    m_score = 0;
    for (QString &entry : m_placed)
        entry.clear();
    m_board.fill(0);
    m_itemPlaced.fill(false);
}

} // namespace kveldor

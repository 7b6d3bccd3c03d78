// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The state of the user's work on the puzzle: attempts, times, placements and the running score.
#pragma once

#include "catalogue.h"
#include "timeofday.h"

#include <QString>

#include <array>

namespace kveldor {

// The outcome of one placement: the attempt goes on, or its 25th placement was wrong or right.
enum class Verdict { None, Wrong, Right };

// What RecordPlacement reports back to the window.
struct PlacementResult
{
    bool recorded = false; // false: the placement was refused and nothing changed
    int score = 0;         // Score after the placement
    int placeCount = 0;    // PlaceCount after the placement
    Verdict verdict = Verdict::None;
    int coveredSlot = 0;   // the palette slot of the item the cell showed before, 0 if blank
};

// One run's worth of puzzle state. The program keeps a single instance; tests make fresh ones.
class AttemptState
{
public:
    explicit AttemptState(Clock clock = localTimeOfDay);

    // Begins the work: Attempts 1, StartTime now, an empty attempt. Run once per program run.
    void StartWork();

    // Scores item `text` placed on cell `cell` (26..50): +4 when it is the cell's answer, -1
    // otherwise; the 25th placement brings Wrong or Right and stamps FinishTime.
    // A placement that cannot happen is refused, "no move": nothing changes and the result says
    // recorded == false. That is a cell outside 26..50, a text that is no item's, an item
    // already placed in this attempt, or a 26th placement.
    PlacementResult RecordPlacement(int cell, const QString &text);
    // Whether RecordPlacement(cell, itemText(slot)) would be recorded.
    bool CanPlace(int cell, int slot) const;

    // Ends the current attempt, finished or not, and begins the next: Attempts + 1, FinishTime
    // now, an empty attempt. Returns the number the attempts line shows: the count before the
    // increment, because an attempt begun by a reset is not counted until it ends.
    int NextAttempt();

    int Attempts() const { return m_attempts; }
    double StartTime() const { return m_startTime; }
    double FinishTime() const { return m_finishTime; }
    int PlaceCount() const { return m_placeCount; }
    int Score() const { return m_score; }
    // The k-th placement of the current attempt, 1 <= k <= 25; empty when not made yet.
    const QString &Placed(int k) const;
    // The item text that belongs in `cell`: the shared constant answer key.
    const QString &Answers(int cell) const { return answerFor(cell); }

    // The board of the current attempt. The palette slot (1..25) of the item cell `cell` shows,
    // the latest placed there; 0 for a blank cell or a cell outside 26..50.
    int ItemOn(int cell) const;
    // Whether the item of palette slot `slot` was placed in this attempt (it may be covered
    // since); false for a slot outside 1..25.
    bool IsPlaced(int slot) const;

private:
    void clearAttempt();

    Clock m_clock;
    int m_attempts = 0;
    double m_startTime = 0;
    double m_finishTime = 0;
    int m_placeCount = 0;
    int m_score = 0;
    std::array<QString, kItemCount> m_placed;
    std::array<int, kItemCount> m_board{};      // by cell - 26: the slot shown, 0 blank
    std::array<bool, kItemCount> m_itemPlaced{}; // by slot - 1
};

} // namespace kveldor

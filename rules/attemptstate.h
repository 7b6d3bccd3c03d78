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
    // A 26th placement in one attempt, or a cell outside 26..50, is refused: nothing changes
    // and the result says recorded == false.
    PlacementResult RecordPlacement(int cell, const QString &text);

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

private:
    void clearAttempt();

    Clock m_clock;
    int m_attempts = 0;
    double m_startTime = 0;
    double m_finishTime = 0;
    int m_placeCount = 0;
    int m_score = 0;
    std::array<QString, kItemCount> m_placed;
};

} // namespace kveldor

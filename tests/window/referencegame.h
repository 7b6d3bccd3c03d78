// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A reference model of what the solution page should show: the palette, the board, the status
// lines and the drag gesture, written anew from the rules a player meets. It shares no code with
// rules/ or window/ but the time formatting and the item texts, and takes the right cells from the
// tests' oracle, so the random interaction test can hold the real window against it after every
// event.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kveldor::testing {

// What the page shows, as a player sees it.
struct ExpectedPage
{
    std::array<bool, 26> itemShown{};  // by palette slot 1..25
    std::array<int, 51> cellSlot{};    // by cell 26..50: the slot whose picture it shows, 0 blank
    QString attempts;                  // lblPopytka
    QString start;                     // lblStartTime
    QString finish = QStringLiteral("lblFinishTime");
    QString total = QStringLiteral(u"Общее время:");
    QString score = QStringLiteral(u"Сумма набранных очков"); // lblErrors, shown or not
    QString verdict = QStringLiteral("lblAnswer");
    bool finishShown = false;
    bool verdictShown = false; // lblAnswer
    bool scoreShown = false;   // lblErrors
    bool grimaceShown = false; // imgKveldor
};

// The puzzle's rules and the page's reaction to them: StartWork, a drop, a reset.
class ReferenceGame
{
public:
    // Times are fractions of a day, written in the process locale's time format.
    explicit ReferenceGame(double now);

    // Palette slot `slot` dropped onto cell `cell` (26..50) at time `now`.
    void drop(int slot, int cell, double now);
    // "Сброс" pressed at time `now`.
    void reset(double now);

    const ExpectedPage &page() const { return m_page; }
    int placements() const { return m_placeCount; }
    int rightVerdicts() const { return m_right; }
    int wrongVerdicts() const { return m_wrong; }

    // The cell that palette slot `slot` belongs in, by the clues.
    static int answerCell(int slot);

private:
    QString timeText(double time) const;
    QString totalText() const;

    ExpectedPage m_page;
    int m_attempts = 1;
    int m_placeCount = 0;
    int m_score = 0;
    double m_startTime = 0;
    double m_finishTime = 0;
    int m_right = 0;
    int m_wrong = 0;
};

// The hand as a state machine: a pointer's gesture over what lies under it (the mouse with Alt,
// a finger, a pen), or an item the keyboard picked up.
class ReferenceDrag
{
public:
    enum class State { Idle, Armed, Dragging, Holding };

    // A press reaching palette item `slot` (0: anything else) that is shown. A finger or a pen
    // tip on an item is a left press with Alt.
    void press(int slot, Qt::MouseButton button, bool alt, QPoint globalPos);
    void move(QPoint globalPos);
    // A release; returns the source slot when it drops onto a cell (cellUnder != 0).
    std::optional<int> release(Qt::MouseButton button, int cellUnder);
    // Space on shown palette item `slot`.
    void pick(int slot);
    // Space on cell `cell`; returns the slot put there.
    std::optional<int> put(int cell);
    void escape(bool alt);
    void lostTheMouse(); // deactivation, a reset, a page change, or the source went away
    void reset() { m_state = State::Idle; }

    State state() const { return m_state; }
    int source() const { return m_source; }

private:
    State m_state = State::Idle;
    int m_source = 0;
    QPoint m_pressPos;
};

} // namespace kveldor::testing

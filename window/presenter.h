// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Shows each outcome of the hand: first on the page (the marks, the focus and its frame, the
// cell, the item, the status lines, the pointer's shape), then to a screen reader, in that order
// whatever the outcome holds, and one outcome at a time.
#pragma once

#include "attemptstate.h"
#include "moves.h"

#include <array>
#include <deque>

class QWidget;

namespace kveldor {

class Announcer;
class PictureBox;

class Presenter
{
public:
    // The controls of the solution page, found once it is filled; until then only the words
    // are told. `state` is read for what the board and the palette now hold.
    struct Page
    {
        std::array<PictureBox *, kLastSlot + 1> items{};
        std::array<PictureBox *, kLastCell + 1> cells{};
        PictureBox *blank = nullptr; // Image51
        QWidget *grimace = nullptr;  // imgKveldor
        QWidget *answer = nullptr;   // lblAnswer
        QWidget *score = nullptr;    // lblErrors
        QWidget *finish = nullptr;   // lblFinishTime
        QWidget *attempts = nullptr; // lblPopytka
        QWidget *total = nullptr;    // lblTotalTime
        QWidget *reset = nullptr;    // btnClean
    };

    Presenter(const AttemptState &state, Announcer &announcer);

    void setPage(const Page &page) { m_page = page; }
    const Page &page() const { return m_page; }

    // Shows `outcome`. Called again while one is shown (a focus change it makes brings the hand
    // another move), it shows the new one after the one in hand, never in the middle of it.
    void show(const Outcome &outcome);

    // The picture at `place` of the page, or nullptr.
    PictureBox *pictureAt(Place place) const;
    // Item `slot` as the state has it: on the palette with its text, or gone; cell `cell` blank
    // or showing the picture and text of the item on it.
    void showItem(int slot);
    void showCell(int cell);

private:
    void apply(const Outcome &outcome);
    void showLines(const ResultLines &lines, Verdict verdict);

    const AttemptState &m_state;
    Announcer &m_announcer;
    Page m_page;
    std::deque<Outcome> m_queue;
    bool m_showing = false;
};

} // namespace kveldor

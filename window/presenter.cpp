// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page first, then the words: whatever a screen reader is told, the page shows already.
#include "presenter.h"

#include "accessibility.h"
#include "announcer.h"
#include "catalogue.h"
#include "components.h"
#include "picturebox.h"

#include <QGuiApplication>

#include <algorithm>

namespace kveldor {

Presenter::Presenter(const AttemptState &state, Announcer &announcer)
    : m_state(state), m_announcer(announcer)
{
}

PictureBox *Presenter::pictureAt(Place place) const
{
    if (place.index < 0 || place.index >= kItemCount)
        return nullptr;
    if (place.group == Group::Palette)
        return m_page.items[kFirstSlot + place.index];
    if (place.group == Group::Board)
        return m_page.cells[kFirstCell + place.index];
    return nullptr;
}

void Presenter::show(const Outcome &outcome)
{
    if (!outcome.moved)
        return;
    m_queue.push_back(outcome);
    if (m_showing)
        return;
    m_showing = true;
    while (!m_queue.empty()) {
        const Outcome next = m_queue.front();
        m_queue.pop_front();
        apply(next);
    }
    m_showing = false;
}

void Presenter::apply(const Outcome &o)
{
    // The mark first: a placed item loses it while still in sight, so that a reader hears it.
    for (const auto &[slot, taken] : {std::pair{o.unmarked, false}, std::pair{o.marked, true}}) {
        if (PictureBox *item = isSlot(slot) ? m_page.items[slot] : nullptr;
            item && item->isTaken() != taken) {
            item->setTaken(taken);
            accessibility::takenChanged(item);
        }
    }
    // The focus before the placed item hides: Qt would move it on along the Tab order itself.
    if (QWidget *to = o.focusToReset ? m_page.reset : o.focusMoves ? pictureAt(o.focus) : nullptr) {
        if (o.focusAfterWords)
            accessibility::focusAfterWords(to);
        else
            to->setFocus(Qt::OtherFocusReason);
    }
    if (o.frameChanged) {
        const PictureBox *framed = pictureAt(o.framed);
        auto frame = [framed](PictureBox *picture) {
            if (picture)
                picture->setFocusFrame(picture == framed);
        };
        std::for_each(m_page.items.begin(), m_page.items.end(), frame);
        std::for_each(m_page.cells.begin(), m_page.cells.end(), frame);
    }
    if (o.placedCell && m_page.score) {
        // The running score waits in the hidden label until the verdict shows it.
        setLabelText(m_page.score, o.lines.score);
        showCell(o.placedCell);
        if (o.focusRenamed)
            accessibility::renamedAfterWords(m_page.cells[o.placedCell]);
        else
            accessibility::renamed(m_page.cells[o.placedCell]);
        showItem(o.placedSlot);
        if (o.placement.verdict != Verdict::None)
            showLines(o.lines, o.placement.verdict);
    }
    if (o.reset && m_page.score) {
        m_page.grimace->hide();
        m_page.answer->hide();
        m_page.score->hide();
        // The line shows the count before the reset: the attempt it begins is not counted yet.
        setLabelText(m_page.attempts, o.lines.attempts);
        // The finish line keeps its visibility: hidden until the first verdict, visible after.
        setLabelText(m_page.finish, o.lines.finish);
        setLabelText(m_page.total, o.lines.total);
        // The palette full again with the catalogue's texts, the board blank.
        for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
            showItem(slot);
        for (int cell = kFirstCell; cell <= kLastCell; ++cell)
            showCell(cell);
        // Only the cells that change: a reader would hear 25 names for a few.
        for (int cell : o.cleared)
            accessibility::renamed(m_page.cells[cell]);
    }
    switch (o.cursor) {
    case Cursor::Keep:
        break;
    case Cursor::Drag:
    case Cursor::NoDrop: {
        const Qt::CursorShape shape =
            o.cursor == Cursor::Drag ? Qt::DragMoveCursor : Qt::ForbiddenCursor;
        if (QGuiApplication::overrideCursor())
            QGuiApplication::changeOverrideCursor(shape);
        else
            QGuiApplication::setOverrideCursor(shape);
        break;
    }
    case Cursor::Restore:
        QGuiApplication::restoreOverrideCursor();
        break;
    }
    if (!o.words.isEmpty())
        m_announcer.say(o.words, o.cue);
}

void Presenter::showLines(const ResultLines &lines, Verdict verdict)
{
    m_page.grimace->setVisible(verdict == Verdict::Wrong);
    setLabelText(m_page.answer, lines.verdict);
    m_page.answer->show();
    m_page.score->show();
    setLabelText(m_page.finish, lines.finish);
    m_page.finish->show();
    setLabelText(m_page.attempts, lines.attempts);
    setLabelText(m_page.total, lines.total);
}

void Presenter::showItem(int slot)
{
    PictureBox *item = m_page.items[slot];
    item->setToolTip(itemText(slot));
    item->setVisible(!m_state.IsPlaced(slot));
}

void Presenter::showCell(int cell)
{
    PictureBox *picture = m_page.cells[cell];
    const int slot = m_state.ItemOn(cell);
    // An empty cell shows a copy of the blank that Image51 holds.
    picture->setPicture(slot ? m_page.items[slot]->picture() : m_page.blank->picture());
    picture->setToolTip(itemText(slot));
}

} // namespace kveldor

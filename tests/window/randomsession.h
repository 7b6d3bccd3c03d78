// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One seed's run of the random interaction test: the real window, a synthetic hand that drives
// it with seeded random events, and the reference models it must follow.
#pragma once

#include "attemptstate.h"
#include "picturebox.h"
#include "referencegame.h"
#include "synthetichand.h"
#include "uKveldor.h"
#include "windowfixture.h"

#include <QPointingDevice>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <random>

class QTabWidget;

namespace kveldor::testing {

// `widget`'s rectangle in the coordinates of its window `window`.
inline QRect rectIn(const QWidget *window, const QWidget *widget)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// One seed's run: the real window, a synthetic hand, and the models it must follow.
// The same seed gives the same run with the same standard library (the distributions of
// <random> may differ between libraries).
class RandomSession
{
public:
    explicit RandomSession(quint32 seed);
    ~RandomSession();

    // Advances the clock and performs one random action; returns what it did.
    QString step();
    // Where the window differs from the model; empty when it follows it.
    QStringList differences() const;
    // With no button held, the pointer comes to rest where it is, as a player's between two
    // moves: whose tooltip would show and what it says, which widget takes the pointer and the
    // next press, and the cursor there. Returns where that differs from what the pointer is
    // over; empty when it is right. Does nothing while a button is held.
    QStringList restPointer();
    QString statistics(int steps) const;
    // The model's gesture, for the trace: "idle", "armed Image03", "dragging Image03".
    QString gesture() const;

private:
    // What the pointer would find at `pos` (window coordinates) on the current page.
    int itemAt(QPoint pos) const;
    int cellAt(QPoint pos) const;
    // The control under `pos` by the name the model knows it by: a shown palette item, a shown
    // result widget, or "" for the rest.
    QString hideableAt(QPoint pos) const;
    void hidden(const QString &name); // the control `name` itself was hidden

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    QPoint pointIn(const QRect &rect) { return {uniform(rect.left(), rect.right()),
                                                uniform(rect.top(), rect.bottom())}; }
    QPoint pointNear(const QRect &rect); // on the border, one pixel inside or outside
    QWidget *widget(const QString &name) const { return m_window->findChild<QWidget *>(name); }
    QRect rectOf(const QString &name) const { return rectIn(m_window.get(), widget(name)); }
    QRect itemRect(int slot) const { return rectIn(m_window.get(), m_items[slot]); }
    QRect cellRect(int cell) const { return rectIn(m_window.get(), m_cells[cell]); }

    // Places for the pointer.
    QPoint anywhere();
    QPoint outside();
    QPoint somewhereHarmless(); // nothing that reacts to a press: no button, field or tab
    QPoint dragTarget();

    // Actions; each returns its description.
    QString moveTo(QPoint pos);
    QString press(QPoint pos, Qt::MouseButton button, bool alt);
    QString release(Qt::MouseButton button);
    QString escape();
    // The keyboard: Space (or Return, or keypad Enter) on a palette item, and on a cell.
    QString keyboardPick();
    QString keyboardPut();
    // A whole gesture of a finger or of the pen: down on a shown item, a few moves, lifted (or,
    // for a finger, a second one put down).
    QString fingerGesture();
    QString penGesture();
    // A finger or pen tip lifted at `at`, in the window: the model's drop, if it drops.
    QString liftedAt(const QPoint &at);
    void sendPen(QEvent::Type type, QWidget *grabbed, QPoint pos, Qt::MouseButton button);
    QString toggleAlt();
    QString deactivate();
    QString deactivateApplication();
    QString clickReset();
    QString keyboardReset();
    QString clickTab();
    QString keyboardPageSwitch();
    QString typeIntoField();

    void setAlt(bool alt);
    void resetGame();
    void newAttempt();
    void lostTheMouse();
    int shownItems() const;
    QString describe(QPoint pos) const;

    std::mt19937 m_rng;
    ManualClock m_clock;
    AttemptState m_state{m_clock.source()};
    QWidget m_other; // another window of the program, to take the activation away
    std::unique_ptr<TfKveldor> m_window;
    QTabWidget *m_pages = nullptr;
    std::array<PictureBox *, 26> m_items{};
    std::array<PictureBox *, 51> m_cells{};
    std::array<qint64, 26> m_itemPicture{}; // cache keys of the palette pictures
    qint64 m_blankPicture = 0;
    std::unique_ptr<SyntheticHand> m_hand;

    std::optional<ReferenceGame> m_game;
    ReferenceDrag m_drag;
    int m_page = 1;
    // The control that took the implicit grab at the first press of a button: a palette slot
    // (1..25), one of the result widgets, or something that never hides. Qt lets go of it when
    // the control itself is hidden, but not when its page is.
    QString m_grabber;
    bool m_grabLost = false;
    enum class Focus { Unknown, Field0, Field1, Field2, Clean } m_focus = Focus::Unknown;
    std::array<QString, 3> m_fields;
    enum class Aim { Random, Mostly, Solve } m_aim = Aim::Random; // how this attempt places
    int m_intendedCell = 0;
    QPointingDevice *m_touchScreen = nullptr;
    QPointingDevice *m_pen = nullptr;
    QPoint m_lastItemPress{-100, -100}; // where the last press on a palette item was
    // Counts the presses Qt made double clicks of.
    struct DoubleClickCounter : QObject
    {
        int count = 0;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // Once per double click: as the window gets it, not as it goes on to each widget.
            count += event->type() == QEvent::MouseButtonDblClick && watched->isWindowType();
            return false;
        }
    } m_doubleClicks;

    // Figures for the closing line: steps by input, and what they did.
    int m_mouseSteps = 0;
    int m_keyboardSteps = 0;
    int m_fingerSteps = 0;
    int m_penSteps = 0;
    int m_windowSteps = 0; // another window activated, the application deactivated
    int m_quickPresses = 0;
    int m_keyboardPicks = 0;
    int m_drags = 0;
    int m_drops = 0;
    int m_resets = 0;
    int m_cancels = 0;
    int m_deactivations = 0;
    int m_pageSwitches = 0;
    // The rests between steps: how many, and what they showed.
    int m_rests = 0;
    int m_itemTooltips = 0;
    int m_cellTooltips = 0;
    int m_restsWithoutTooltip = 0;
};

} // namespace kveldor::testing

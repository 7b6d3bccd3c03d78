// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: two pages (the conditions and the solution), start-up, closing, the drop of an
// item onto the board and the reset of an attempt.
#pragma once

#include "attemptstate.h"
#include "hand.h"

#include <QWidget>

#include <memory>

class QTabWidget;

namespace kveldor {

class EventMoves;
class PictureBox;
class Presenter;
class TabOrder;

class TfKveldor : public QWidget
{
    Q_OBJECT
public:
    // The window designed client size and its place on the screen.
    static constexpr int kClientWidth = 862;
    static constexpr int kClientHeight = 572;
    static constexpr QPoint kDesignedPosition{71, 32};

    // `state` is the run's one puzzle state; it must outlive the window.
    explicit TfKveldor(AttemptState &state, QWidget *parent = nullptr);
    ~TfKveldor() override;

    // Starts the work when the window is first shown: StartWork, then the attempts and start
    // lines. Runs once per window, however often it is minimized and restored.
    void FormShow();

    // Fills the solution page (palette, board, status lines) unless it is filled already. The
    // window does it by itself when the page is first opened.
    void buildSolutionPage();

    // Closes the window; serves both "Закрыть" buttons.
    void btnCloseClick();

    // Ends the current attempt and sets the page up for the next one.
    void btnCleanClick();

    // A press on a palette item: a left press with Alt, whatever Qt calls it (a double click
    // too), arms a drag of `sender`. Each item has its own named handler, Image01MouseDown for
    // Image01 and so on; each is a door to the same move of the hand, which the window's event
    // filter makes of every press.
#define KVELDOR_ITEM_PRESS_HANDLER(nn)                                                            \
    void Image##nn##MouseDown(PictureBox *sender, Qt::MouseButton button,                        \
                              Qt::KeyboardModifiers modifiers, const QPoint &globalPos)          \
    {                                                                                            \
        play(mousePress(sender, button, modifiers, globalPos));                                  \
    }
    KVELDOR_ITEM_PRESS_HANDLER(01) KVELDOR_ITEM_PRESS_HANDLER(02) KVELDOR_ITEM_PRESS_HANDLER(03)
    KVELDOR_ITEM_PRESS_HANDLER(04) KVELDOR_ITEM_PRESS_HANDLER(05) KVELDOR_ITEM_PRESS_HANDLER(06)
    KVELDOR_ITEM_PRESS_HANDLER(07) KVELDOR_ITEM_PRESS_HANDLER(08) KVELDOR_ITEM_PRESS_HANDLER(09)
    KVELDOR_ITEM_PRESS_HANDLER(10) KVELDOR_ITEM_PRESS_HANDLER(11) KVELDOR_ITEM_PRESS_HANDLER(12)
    KVELDOR_ITEM_PRESS_HANDLER(13) KVELDOR_ITEM_PRESS_HANDLER(14) KVELDOR_ITEM_PRESS_HANDLER(15)
    KVELDOR_ITEM_PRESS_HANDLER(16) KVELDOR_ITEM_PRESS_HANDLER(17) KVELDOR_ITEM_PRESS_HANDLER(18)
    KVELDOR_ITEM_PRESS_HANDLER(19) KVELDOR_ITEM_PRESS_HANDLER(20) KVELDOR_ITEM_PRESS_HANDLER(21)
    KVELDOR_ITEM_PRESS_HANDLER(22) KVELDOR_ITEM_PRESS_HANDLER(23) KVELDOR_ITEM_PRESS_HANDLER(24)
    KVELDOR_ITEM_PRESS_HANDLER(25)
#undef KVELDOR_ITEM_PRESS_HANDLER

    // Whether cell `sender` takes palette item `source` now: the hand's one rule. Any cell takes
    // any item not yet placed, a covered cell too.
    bool Image26DragOver(QWidget *sender, QWidget *source) const;

    // `source` dropped on cell `sender` (Image26..Image50): the hand's one placement scores it,
    // and the page shows what the rules then say.
    void Image26DragDrop(QWidget *sender, QWidget *source);

    // The one hand: the item in hand, whatever took it, the keyboard's place, and every
    // placement and cancel.
    const Hand &hand() const { return m_hand; }

    // Hands `move` to the hand and shows its outcome; returns whether the input that made it is
    // used up.
    bool play(const Move &move);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The program's one application event filter: every press, move, lift, key, focus change
    // and loss of the window becomes a move of the hand here.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Tab and Shift+Tab of every control in the window end here: the palette and the board are
    // one stop each.
    bool focusNextPrevChild(bool next) override;

private:
    // The move a mouse press on `sender` makes.
    Move mousePress(const PictureBox *sender, Qt::MouseButton button,
                    Qt::KeyboardModifiers modifiers, const QPoint &globalPos) const;
    template <typename T = QWidget> T *component(const QString &name) const;
    // The palette slot (1..25) of item widget `object`, or 0.
    int slotOf(const QObject *object) const;
    // The board cell (26..50) of cell widget `object`, or 0.
    int cellOf(const QObject *object) const;
    // The cell under the global point, if our window, not another, is there on the screen.
    int cellAt(const QPoint &globalPos) const;
    // A reader's press action on picture `number` (a slot or a cell): Space on it.
    void pressPicture(int number);
    // The attempts line and the start line, as the work starts.
    void showStartLines();
    // The page `step` pages on (1 or -1), round from the last to the first.
    void turnPage(int step);

    AttemptState &m_state;
    QTabWidget *m_pages = nullptr;
    QWidget *m_solution = nullptr;
    bool m_solutionBuilt = false;
    Hand m_hand;
    std::unique_ptr<Presenter> m_presenter;
    std::unique_ptr<EventMoves> m_moves;
    std::unique_ptr<TabOrder> m_tabOrder; // once the solution page is filled
    bool m_workStarted = false;
    bool m_iconNamed = false;
};

} // namespace kveldor

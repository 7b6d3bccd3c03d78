// The main window: two pages (the conditions and the solution), start-up, closing, the drop of an
// item onto the board and the reset of an attempt.
#pragma once

#include "attemptstate.h"

#include <QWidget>

class QLabel;
class QTabWidget;

namespace kveldor {

class DragController;
class PictureBox;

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

    // Closes the window; serves both "Закрыть" buttons.
    void btnCloseClick();

    // Ends the current attempt and sets the page up for the next one.
    void btnCleanClick();

    // A press on palette item `sender` (Image01..Image25): a left press with Alt arms a drag.
    // One handler serves all 25 items.
    void Image01MouseDown(PictureBox *sender, Qt::MouseButton button,
                          Qt::KeyboardModifiers modifiers, const QPoint &globalPos);

    // Whether cell `sender` accepts `source` dragged over it: any picture but the cell itself.
    bool Image26DragOver(QWidget *sender, QWidget *source) const;

    // `source` dropped on cell `sender` (Image26..Image50): score it, move its picture onto the
    // cell, hide it and, on the 25th placement, show the verdict.
    void Image26DragDrop(QWidget *sender, QWidget *source);

    DragController &dragController() { return *m_drag; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <typename T = QWidget> T *component(const QString &name) const;
    void showVerdict(Verdict verdict);

    AttemptState &m_state;
    QTabWidget *m_pages = nullptr;
    DragController *m_drag = nullptr;
    bool m_workStarted = false;
};

} // namespace kveldor

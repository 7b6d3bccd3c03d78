// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A picture control: shows a picture from its top-left corner, optionally sizing itself to the
// picture or scaling it down proportionally, with a hover tooltip of fixed timing, a keyboard
// focus frame and a "taken" mark.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QPainter;

namespace kveldor {

class PictureBox : public QWidget
{
    Q_OBJECT
public:
    enum class Fit {
        Natural,           // drawn at its own size from the top-left, cut off by the control
        AutoSize,          // the control takes the picture's size whenever it changes
        ProportionalShrink // scaled down to the control's height, width in proportion
    };

    // The tooltip shows after the pointer has rested this long and hides after the other.
    static constexpr int kTooltipDelayMs = 500;
    static constexpr int kTooltipDurationMs = 2500;

    explicit PictureBox(QWidget *parent = nullptr);

    void setFit(Fit fit);

    // The palette slot (1..25) or board cell (26..50) the control stands for, 0 for the others:
    // set once as the page is built, before anyone asks.
    void setNumber(int number) { m_number = number; }
    int number() const { return m_number; }

    // Shares the pixmap (Qt's implicit sharing): copying a picture between controls is cheap.
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }

    // The tooltip text lives in QWidget::toolTip(); an empty one shows nothing. (What a screen
    // reader calls the picture comes from the game, not from the tooltip.)

    // A two-tone frame along the edge, drawn over the picture: the keyboard focus. Whoever
    // moves the focus decides when it shows; the control never draws it by itself.
    void setFocusFrame(bool shown);
    bool hasFocusFrame() const { return m_focusFrame; }

    // An item picked up from the keyboard: the picture fades and a dashed line runs inside the
    // edge, so that the item reads as lifted out of its place.
    void setTaken(bool taken);
    bool isTaken() const { return m_taken; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void paintPicture(QPainter &painter);
    void showTooltip();
    // Hides this control's tooltip at once, if it shows.
    void hideTooltip();
    void applyFit();

    QPixmap m_picture;
    Fit m_fit = Fit::Natural;
    QTimer m_tooltipTimer;     // the rest before the tooltip shows
    QTimer m_tooltipHideTimer; // the time it stays up
    QPoint m_lastHoverPos;
    bool m_focusFrame = false;
    bool m_taken = false;
    int m_number = 0;
};

} // namespace kveldor

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A picture control: shows a picture from its top-left corner, optionally sizing itself to the
// picture or scaling it down proportionally, with a hover tooltip of fixed timing.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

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
    Fit fit() const { return m_fit; }

    // Shares the pixmap (Qt's implicit sharing): copying a picture between controls is cheap.
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }

    // The tooltip text lives in QWidget::toolTip(); an empty one shows nothing. The accessible
    // name follows it.

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void showTooltip();
    void applyFit();

    QPixmap m_picture;
    Fit m_fit = Fit::Natural;
    QTimer m_tooltipTimer;
    QPoint m_lastHoverPos;
};

} // namespace kveldor

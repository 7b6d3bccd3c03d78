// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Painting, self-sizing, the tooltip timing and the focus and taken marks of the picture control.
#include "picturebox.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace kveldor {

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    // Hover moves restart the rest timer, so tracking is needed without a button held.
    setMouseTracking(true);
    m_tooltipTimer.setParent(this);
    m_tooltipTimer.setObjectName(QStringLiteral("tooltipTimer"));
    m_tooltipTimer.setSingleShot(true);
    m_tooltipTimer.setInterval(kTooltipDelayMs);
    connect(&m_tooltipTimer, &QTimer::timeout, this, &PictureBox::showTooltip);
    // Qt's tooltip hides itself on a coarse timer, which may fire up to 5 % early: this one
    // never fires early, and hides the tooltip at once.
    m_tooltipHideTimer.setParent(this);
    m_tooltipHideTimer.setObjectName(QStringLiteral("tooltipHideTimer"));
    m_tooltipHideTimer.setSingleShot(true);
    m_tooltipHideTimer.setTimerType(Qt::PreciseTimer);
    m_tooltipHideTimer.setInterval(kTooltipDurationMs);
    connect(&m_tooltipHideTimer, &QTimer::timeout, this, &PictureBox::hideTooltip);
}

void PictureBox::setFit(Fit fit)
{
    m_fit = fit;
    applyFit();
    update();
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    applyFit();
    update();
}

void PictureBox::setFocusFrame(bool shown)
{
    if (m_focusFrame == shown)
        return;
    m_focusFrame = shown;
    update();
}

void PictureBox::setTaken(bool taken)
{
    if (m_taken == taken)
        return;
    m_taken = taken;
    update();
}

void PictureBox::applyFit()
{
    if (m_fit == Fit::AutoSize && !m_picture.isNull())
        resize(m_picture.deviceIndependentSize().toSize());
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPicture(painter);
    const QColor accent = palette().color(QPalette::Active, QPalette::Highlight);
    if (m_taken) {
        // Inside the focus frame's width, so that a taken item that has the focus shows both.
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen dashes(accent, 2, Qt::DashLine);
        painter.setPen(dashes);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(5, 5, -5, -5));
    }
    if (m_focusFrame) {
        // Two tones, so that the frame shows on a dark picture and on a light one alike: the
        // accent colour along the edge, a light line inside it. Widths are in logical pixels
        // and scale with the screen.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(accent, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        painter.setPen(QPen(palette().color(QPalette::Active, QPalette::HighlightedText), 1,
                            Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
    }
}

void PictureBox::paintPicture(QPainter &painter)
{
    if (m_picture.isNull())
        return;
    // A taken item fades towards the background it stands on.
    if (m_taken)
        painter.setOpacity(0.35);
    // Smoothing matters only when the picture's pixels and the screen's differ: a shrunk
    // picture, or a 2x picture on a screen scaled to 150 %.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF natural = m_picture.deviceIndependentSize();
    if (m_fit == Fit::ProportionalShrink && natural.height() > height()) {
        // Scaled to the control's height; the width follows and is cut to a whole pixel.
        const int w = int(natural.width() * height() / natural.height());
        painter.drawPixmap(QRect(0, 0, w, height()), m_picture);
    } else {
        painter.drawPixmap(QPointF(0, 0), m_picture);
    }
    painter.setOpacity(1.0);
}

bool PictureBox::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // Qt's own tooltip has its own delay; this control times its tooltip itself.
        return true;
    case QEvent::MouseMove:
        if (!(static_cast<QMouseEvent *>(event)->buttons())) {
            m_lastHoverPos = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (!QToolTip::isVisible())
                m_tooltipTimer.start();
        }
        break;
    case QEvent::Enter:
        m_lastHoverPos = static_cast<QEnterEvent *>(event)->position().toPoint();
        m_tooltipTimer.start();
        break;
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::MouseButtonPress:
        m_tooltipTimer.stop();
        hideTooltip();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void PictureBox::showTooltip()
{
    if (toolTip().isEmpty() || !isVisible())
        return;
    // Qt's own timer is set well beyond ours, which hides the tooltip on time.
    QToolTip::showText(mapToGlobal(m_lastHoverPos) + QPoint(0, 16), toolTip(), this, rect(),
                       2 * kTooltipDurationMs);
    m_tooltipHideTimer.start();
}

void PictureBox::hideTooltip()
{
    m_tooltipHideTimer.stop();
    if (!QToolTip::isVisible() || QToolTip::text() != toolTip())
        return;
    // QToolTip::hideText() lets the tooltip linger for a few tenths of a second (Qt 6.4 and 6.8
    // alike): it is asked to hide all the same, and the tooltip's window, the application's
    // window of the tooltip type, is then closed at once, as Qt itself does when another
    // tooltip replaces it. tst_mainwindow checks that the tooltip is gone the moment it is hidden.
    QToolTip::hideText();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::ToolTip && window->isVisible()) {
            window->close();
            window->deleteLater();
        }
    }
}

} // namespace kveldor

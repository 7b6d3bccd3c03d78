// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Painting, self-sizing and the tooltip timing of the picture control.
#include "picturebox.h"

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

void PictureBox::applyFit()
{
    if (m_fit == Fit::AutoSize && !m_picture.isNull())
        resize(m_picture.deviceIndependentSize().toSize());
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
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
    case QEvent::ToolTipChange:
        // The item text is the picture's name for screen readers too, on a palette item and on
        // a filled cell alike; an empty cell has none.
        setAccessibleName(toolTip());
        break;
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::MouseButtonPress:
        m_tooltipTimer.stop();
        if (QToolTip::isVisible() && QToolTip::text() == toolTip())
            QToolTip::hideText();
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
    QToolTip::showText(mapToGlobal(m_lastHoverPos) + QPoint(0, 16), toolTip(), this, rect(),
                       kTooltipDurationMs);
}

} // namespace kveldor

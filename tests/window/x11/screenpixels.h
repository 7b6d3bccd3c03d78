// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a real window's pixels: how far two pictures differ, whether a spot is empty, and how
// wide a line of text of one colour is. Shared by the tests that drive the built program.
#pragma once

#include <QColor>
#include <QImage>

namespace kveldor::screen {

// Mean absolute difference of two equally sized images, per channel, 0..255.
inline double difference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return 255;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) +
                   qAbs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

// Whether every pixel of `image` has nearly the colour of its first: nothing drawn there.
inline bool uniform(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int row = 0; row < image.height(); ++row) {
        for (int col = 0; col < image.width(); ++col) {
            const QRgb p = image.pixel(col, row);
            if (qAbs(qRed(p) - qRed(first)) + qAbs(qGreen(p) - qGreen(first)) +
                    qAbs(qBlue(p) - qBlue(first)) > 12)
                return false;
        }
    }
    return true;
}

// The horizontal extent of the pixels of `colour` in `image` (the width of a line of text).
inline int inkWidth(const QImage &image, QColor colour)
{
    int left = image.width(), right = -1;
    for (int row = 0; row < image.height(); ++row) {
        for (int col = 0; col < image.width(); ++col) {
            const QColor c = image.pixelColor(col, row);
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 &&
                qAbs(c.blue() - colour.blue()) < 40) {
                left = qMin(left, col);
                right = qMax(right, col);
            }
        }
    }
    return right < 0 ? 0 : right - left + 1;
}

} // namespace kveldor::screen

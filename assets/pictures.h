// The built-in pictures: JPEG bytes embedded in the program, decoded once per run on first use.
#pragma once

#include <QIcon>
#include <QImage>

namespace kveldor::pictures {

// The picture of palette item `slot`, 1 <= slot <= 25 (palette order), 50 x 50.
const QImage &item(int slot);

// The plain white 50 x 50 picture an empty cell shows.
const QImage &blank();

// The conditions page portrait, 200 x 195, black and white.
const QImage &portrait();

// The wrong-answer picture, 96 x 123, black and white.
const QImage &grimace();

// The program icon (32 x 32).
QIcon appIcon();

} // namespace kveldor::pictures

// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pages described as data: one row per component with the properties the window is built from.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <utility>
#include <vector>

class QFont;
class QWidget;

namespace kveldor {

enum class Kind { Label, Memo, Edit, Button, GroupBox, Picture };

// The colours the designs name. System colours are resolved against the palette at build time.
enum class Colour {
    Default,             // the inherited text or background colour
    Red,                 // (255, 0, 0)
    Navy,                // (0, 0, 128)
    Blue,                // (0, 0, 255)
    Maroon,              // (128, 0, 0)
    Aqua,                // (0, 255, 255)
    MenuBar,             // the system menu-bar colour: the window's own background here
    InactiveCaptionText, // the system colour of an inactive caption's text
};

// Which built-in picture a picture control starts with.
enum class PictureSource { None, Item, Blank, Portrait, Grimace };

enum Flag : unsigned {
    NoFlags = 0,
    Bold = 1u << 0,
    Underline = 1u << 1,
    Centred = 1u << 2,  // text centred horizontally
    WordWrap = 1u << 3, // wraps at its width
    Hidden = 1u << 4,   // not visible at start
    AutoSize = 1u << 5, // a label that takes the size of its text; a picture that of its picture
    NoBorder = 1u << 6, // a memo without a frame
    FlatBorder = 1u << 7, // a memo with a flat single-line frame
    Shrink = 1u << 8,   // a picture scaled down proportionally to the control's height
    TabStop = 1u << 9,  // a group the keyboard enters by Tab: one stop for the pictures in it
};

struct FontSpec
{
    const char *family = nullptr; // nullptr: the window font
    int pixelHeight = 0;          // the character height in pixels
};

// The designed fonts of the two pages.
constexpr FontSpec kTimes48{"Times New Roman", 48};
constexpr FontSpec kTimes21{"Times New Roman", 21};
constexpr FontSpec kTimes19{"Times New Roman", 19};
constexpr FontSpec kTimes16{"Times New Roman", 16};
constexpr FontSpec kTimes13{"Times New Roman", 13};
constexpr FontSpec kSans16{"MS Sans Serif", 16};
constexpr FontSpec kSans13{"MS Sans Serif", 13};

struct Component
{
    QString name;  // the widget's objectName
    Kind kind;
    QString parent; // "TabSheet1", "TabSheet2", "GroupBox1" or "GroupBox2"
    int left, top, width, height;
    FontSpec font;
    unsigned flags;
    Colour colour = Colour::Default;     // the text colour
    Colour background = Colour::Default; // a memo's or field's background
    QString text = {};                   // caption or text; a memo's lines joined with '\n'
    PictureSource picture = PictureSource::None;
    int pictureSlot = 0;                 // with PictureSource::Item, the palette slot 1..25
    QString toolTip = {};
    int number = 0;                      // a palette item's slot (1..25) or a cell's number (26..50)
};

struct PageDescription
{
    QString name;    // "TabSheet1" or "TabSheet2"
    QString caption; // the page's tab text
    std::vector<Component> components; // in creation order: later ones are drawn on top
    std::vector<QString> tabOrder;     // object names, first to last
    // (label, field) pairs: the label names the field beside it, and screen readers read the
    // label's text as the field's name.
    std::vector<std::pair<QString, QString>> fieldLabels = {};
};

const PageDescription &conditionsPage();
const PageDescription &solutionPage();

// The window font: "MS Sans Serif", 11 pixels. Fonts name the family they are drawn in: the
// designed one where it is installed, else its metric stand-in (Liberation Sans or Serif, or on
// the web page their subsets Kveldor Web Sans or Serif).
QFont windowFont();
// The font a component's row gives (the window font when the row names none).
QFont componentFont(const Component &component);
// A colour of the designs resolved against `palette`.
QColor resolveColour(Colour colour, const QPalette &palette);

// Creates the page's widgets under `page` (object names, geometry, fonts, colours, texts,
// visibility, tab order). Group boxes are created before the rows that name them as parent.
void buildPage(const PageDescription &description, QWidget *page);

// Sets a label's text and, when the label sizes itself, its size: a single line takes the line's
// width and height and keeps its left edge; a wrapping label wraps at its current width and takes
// the height of the wrapped lines and the width of the widest one.
void setLabelText(QWidget *label, const QString &text);

} // namespace kveldor

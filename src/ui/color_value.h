#pragma once
// Colours as the settings record keeps them: 0x00BBGGRR for a colour of its own, or 0xFF0000nn
// for system colour nn, which follows the desktop through the widget's palette.

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <cstdint>

namespace velk {

QColor ColorFromValue(uint32_t value, const QPalette& palette);

// A picked colour as a value of its own (never a system colour).
uint32_t ValueFromColor(const QColor& color);

// A palette whose base is darker than its text: light text on a dark list.
bool IsDarkPalette(const QPalette& palette);

// How much of a pale default colour a dark list lays over its base: enough to tell the bands and
// duplicates apart, little enough to keep the base dark. The match is the row the user looks
// for, and lies among bands: it takes twice as much and more, so it stands out from both bands
// while light text keeps WCAG's 4.5:1 on it.
constexpr double kRowShadeShare = 0.14;
constexpr double kMatchShadeShare = 0.3;

// A row background: `value` as it is, except that on a dark palette a colour still at its pale
// default (`defaultValue`, made for black text) becomes its hue laid over the base by `share`,
// so light text stays readable. A colour the user picked is used as picked.
QColor RowShadeColor(uint32_t value, uint32_t defaultValue, const QPalette& palette, double share);

// A colour's menu image: squares of 16, 20, 24, 32, 40 and 48 pixels filled with the colour
// inside a frame of it darkened by a fifth (1, 2 or 3 pixels wide as the square grows).
QIcon MakeColorSwatch(const QColor& color);

}  // namespace velk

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

// A row background: `value` as it is, except that on a dark palette a colour still at its pale
// default (`defaultValue`, made for black text) becomes its hue laid thinly over the base, so
// light text stays readable. A colour the user picked is used as picked.
QColor RowShadeColor(uint32_t value, uint32_t defaultValue, const QPalette& palette);

// A colour's menu image: squares of 16, 20, 24, 32, 40 and 48 pixels filled with the colour
// inside a frame of it darkened by a fifth (1, 2 or 3 pixels wide as the square grows).
QIcon MakeColorSwatch(const QColor& color);

}  // namespace velk

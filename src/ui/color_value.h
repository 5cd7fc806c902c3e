#pragma once
// Colours as the settings record keeps them: 0x00BBGGRR for a colour of its own, or 0xFF0000nn
// for system colour nn, which follows the desktop through the widget's palette.

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace velk {

QColor ColorFromValue(uint32_t value, const QPalette& palette);

// A picked colour as a value of its own (never a system colour).
uint32_t ValueFromColor(const QColor& color);

}  // namespace velk

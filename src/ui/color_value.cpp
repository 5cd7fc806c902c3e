#include "ui/color_value.h"

namespace velk {
namespace {

// The system colour indexes a record can name, and the palette role that stands for each here.
QPalette::ColorRole RoleOfSystemColor(uint32_t index) {
  switch (index) {
    case 5: return QPalette::Base;              // window background
    case 8: return QPalette::Text;              // window text
    case 13: return QPalette::Highlight;        // selected item
    case 14: return QPalette::HighlightedText;  // selected item text
    case 15: return QPalette::Button;           // button face
    case 18: return QPalette::ButtonText;       // button text
    default: return QPalette::Window;
  }
}

}  // namespace

QColor ColorFromValue(uint32_t value, const QPalette& palette) {
  if ((value >> 24) == 0xFF) return palette.color(QPalette::Active, RoleOfSystemColor(value & 0xFF));
  return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

uint32_t ValueFromColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return uint32_t(rgb.red()) | uint32_t(rgb.green()) << 8 | uint32_t(rgb.blue()) << 16;
}

}  // namespace velk

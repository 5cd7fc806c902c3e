/*
 * Converts between the settings' 32-bit colour values and QColor, looking system colours up in the
 * palette, and derives row shades for dark palettes and framed swatch icons. RowShadeColor builds
 * on ColorFromValue and IsDarkPalette; ValueFromColor inverts ColorFromValue for colours of their
 * own.
 */
#include "ui/color_value.h"

#include <QPainter>
#include <QPixmap>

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
  // A top byte of 0xFF marks a system colour whose low byte picks the role, read from the Active
  // group. Otherwise the bytes from the low end are red, green and blue: 0x00336699 gives R 0x99,
  // G 0x66, B 0x33.
  if ((value >> 24) == 0xFF) return palette.color(QPalette::Active, RoleOfSystemColor(value & 0xFF));
  return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

bool IsDarkPalette(const QPalette& palette) {
  return palette.color(QPalette::Base).lightness() < palette.color(QPalette::Text).lightness();
}

QColor RowShadeColor(uint32_t value, uint32_t defaultValue, const QPalette& palette, double share) {
  const QColor color = ColorFromValue(value, palette);
  // A colour other than the default, or any light palette, keeps the value as it is.
  if (value != defaultValue || !IsDarkPalette(palette)) return color;
  const QColor base = palette.color(QPalette::Base);
  // A straight mix from the base toward the colour: base 30, colour 230 and share 0.14 give 30 +
  // 0.14 × 200 = 58.
  const auto mix = [share](int under, int over) { return qRound(under + share * (over - under)); };
  return QColor(mix(base.red(), color.red()), mix(base.green(), color.green()), mix(base.blue(), color.blue()));
}

QIcon MakeColorSwatch(const QColor& color) {
  const QColor frame(qRound(color.red() * 0.8), qRound(color.green() * 0.8), qRound(color.blue() * 0.8));
  QIcon swatch;
  for (const auto& [side, border] : {std::pair{16, 1}, {20, 1}, {24, 1}, {32, 2}, {40, 2}, {48, 3}}) {
    QPixmap picture(side, side);
    picture.fill(frame);
    QPainter painter(&picture);
    painter.fillRect(border, border, side - 2 * border, side - 2 * border, color);
    painter.end();
    swatch.addPixmap(picture);
  }
  return swatch;
}

uint32_t ValueFromColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return uint32_t(rgb.red()) | uint32_t(rgb.green()) << 8 | uint32_t(rgb.blue()) << 16;
}

}  // namespace velk

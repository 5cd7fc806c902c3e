/*
 * Tests how stored colour values turn into QColors and back, how the row shade comes out on dark
 * and light palettes, and the darker frame drawn on colour swatch icons at several sizes.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "core/settings_record.h"
#include "ui/color_value.h"

namespace velk {
namespace {

TEST(ColorValue, ValuesAndSystemColors) {
  QPalette palette;
  palette.setColor(QPalette::Text, QColor(1, 2, 3));
  palette.setColor(QPalette::Base, QColor(4, 5, 6));
  // Stored as 0x00BBGGRR: blue 0xCC, green 0xFF, red 0xFF.
  EXPECT_EQ(ColorFromValue(0x00CCFFFF, palette), QColor(0xFF, 0xFF, 0xCC));  // 0x00BBGGRR
  EXPECT_EQ(ColorFromValue(kSystemTextColor, palette), QColor(1, 2, 3));
  EXPECT_EQ(ColorFromValue(kSystemWindowColor, palette), QColor(4, 5, 6));
  // Red 0x12 lands in the low byte and blue 0x56 in the third byte.
  EXPECT_EQ(ValueFromColor(QColor(0x12, 0x34, 0x56)), 0x00563412u);
}

TEST(ColorValue, PaleDefaultsOnADarkList) {
  QPalette dark;
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  // The default is passed as both the value and the default, so the shade is worked out for the
  // dark palette.
  const QColor shade = RowShadeColor(kDefaultDuplicateColor, kDefaultDuplicateColor, dark, kRowShadeShare);
  EXPECT_LT(shade.lightness(), 80);                  // light text stays readable on it
  EXPECT_NE(shade, dark.color(QPalette::Base));      // and the row still stands out
  EXPECT_GT(shade.red(), shade.blue());              // in the pale colour's yellow hue
  // A value other than the default is used as it stands.
  EXPECT_EQ(RowShadeColor(0x00AABBCC, kDefaultDuplicateColor, dark, kRowShadeShare), QColor(0xCC, 0xBB, 0xAA));  // picked
  QPalette light;
  light.setColor(QPalette::Base, Qt::white);
  light.setColor(QPalette::Text, Qt::black);
  // On white, the default band colour comes out as grey 0xF8.
  EXPECT_EQ(RowShadeColor(kDefaultBandColor, kDefaultBandColor, light, kRowShadeShare), QColor(0xF8, 0xF8, 0xF8));
}

TEST(ColorValue, SwatchesHaveADarkerFrame) {
  const QIcon swatch = MakeColorSwatch(QColor(100, 200, 255));
  // The frame is each channel times 0.8: 100, 200 and 255 give 80, 160 and 204.
  const QColor frame(80, 160, 204);
  struct Case { int side, border; };
  // The frame thickens with size: 1 pixel at 16 and 24, 2 at 32, and 3 at 48.
  for (const Case c : {Case{16, 1}, Case{24, 1}, Case{32, 2}, Case{48, 3}}) {
    const QImage image = swatch.pixmap(c.side, c.side).toImage();
    ASSERT_EQ(image.width(), c.side);
    EXPECT_EQ(image.pixelColor(0, 0), frame) << c.side;
    // The innermost frame column, at mid-height.
    EXPECT_EQ(image.pixelColor(c.border - 1, c.side / 2), frame) << c.side;
    // The first pixel inside the frame has the plain colour.
    EXPECT_EQ(image.pixelColor(c.border, c.border), QColor(100, 200, 255)) << c.side;
    EXPECT_EQ(image.pixelColor(c.side - 1 - c.border, c.side / 2), QColor(100, 200, 255)) << c.side;
    EXPECT_EQ(image.pixelColor(c.side - 1, c.side - 1), frame) << c.side;
  }
}

}  // namespace
}  // namespace velk

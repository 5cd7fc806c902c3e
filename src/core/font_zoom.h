#pragma once
// The list font's size limits, shared by the font dialog and zooming with Ctrl and the wheel
// or the plus and minus keys.

namespace velk {

constexpr int kMinFontPoints = 5;
constexpr int kMaxFontPoints = 75;

// The size one step from `points`: +1 while below the largest size, -1 while above the
// smallest; at a limit the size stays.
constexpr int ZoomedFontPoints(int points, int step) {
  if (step > 0) return points < kMaxFontPoints ? points + 1 : points;
  if (step < 0) return points > kMinFontPoints ? points - 1 : points;
  return points;
}

// The side of the square state icons for a font whose characters are `fontPixels` high.
// (4/3 of the height, rounded: 16 for 12).
constexpr int StateIconSide(int fontPixels) { return ((fontPixels < 0 ? -fontPixels : fontPixels) * 4 + 1) / 3; }

}  // namespace velk

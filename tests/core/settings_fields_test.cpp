/*
 * CheckSettingsFields turns a raw TSettingsRecord into TSettingsFields: a frame or a maximized
 * window, plus an algorithm, encoding, font and column widths that stay empty when out of range,
 * while an unknown column tag rejects the whole record. FittedFrame, NearestArea and
 * PlacedClientArea put a stored frame onto a screen. Placed fills every column slot with its own
 * index and a width of 100, so the cases differ only in placement.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/algorithm_catalogue.h"
#include "core/font_zoom.h"
#include "core/settings_fields.h"

namespace velk {
namespace {

TSettingsRecord Placed(int32_t left, int32_t top, int32_t width, int32_t height) {
  TSettingsRecord r;
  for (int i = 0; i < kSettingsColumnCount; ++i) r.ColumnSlots[size_t(i)] = ColumnSlot(i, 100);
  r.Left = left;
  r.Top = top;
  r.ClientWidth = width;
  r.ClientHeight = height;
  return r;
}

TEST(SettingsFields, FramesFitAnIntWhateverTheRecordHolds) {
  struct Case {
    const char* Why;
    TSettingsRecord Record;
    QRect Frame;
  };
  const Case cases[] = {
      {"as a window wrote it", Placed(10, 20, 800, 500), QRect(10, 20, 800, 519)},
      {"the largest height", Placed(10, 20, 800, INT_MAX), QRect(10, 20, 800, kMaxWindowExtent)},
      {"the largest width", Placed(10, 20, INT_MAX, 500), QRect(10, 20, kMaxWindowExtent, 519)},
      {"far right and down", Placed(INT_MAX, INT_MAX, INT_MAX, INT_MAX),
       QRect(kMaxWindowExtent, kMaxWindowExtent, kMaxWindowExtent, kMaxWindowExtent)},
      {"far left and up", Placed(INT_MIN, INT_MIN, 1, 1), QRect(-kMaxWindowExtent, -kMaxWindowExtent, 1, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    // The second argument is added to the stored client height: 500 becomes 519 and 1 becomes 20.
    // A width, height or corner beyond kMaxWindowExtent either way is clamped to it.
    const std::optional<TSettingsFields> fields = CheckSettingsFields(c.Record, 19);
    ASSERT_TRUE(fields);
    EXPECT_FALSE(fields->Maximized);
    EXPECT_EQ(fields->Frame, c.Frame);
    // Checked in 64 bits, these prove right and bottom come out without wrapping even with a
    // corner and a size both at kMaxWindowExtent.
    EXPECT_EQ(int64_t(fields->Frame.right()), int64_t(fields->Frame.left()) + fields->Frame.width() - 1);
    EXPECT_EQ(int64_t(fields->Frame.bottom()), int64_t(fields->Frame.top()) + fields->Frame.height() - 1);
  }
}

TEST(SettingsFields, AWidthOrHeightBelowOneMaximizes) {
  for (const auto& [width, height] : {std::pair{0, 500}, {800, 0}, {INT_MIN, INT_MIN}, {800, -1}}) {
    const std::optional<TSettingsFields> fields = CheckSettingsFields(Placed(0, 0, width, height), 19);
    ASSERT_TRUE(fields);
    EXPECT_TRUE(fields->Maximized) << width << " x " << height;
  }
}

TEST(SettingsFields, ValuesOutOfRangeAreLeftOut) {
  TSettingsRecord r = Placed(0, 0, 800, 500);
  // The encoding sits in the upper 16 bits and the algorithm in the lower; the font points sit
  // from bit 8 up with the style bits below them.
  r.AlgorithmAndEncoding = enBase64url << 16 | alZstd;
  r.FontSizeAndStyle = kMaxFontPoints << 8 | fsbBold | fsbStrikeOut | 0xF0;
  std::optional<TSettingsFields> fields = CheckSettingsFields(r, 0);
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->Algorithm, alZstd);
  EXPECT_EQ(fields->Encoding, enBase64url);
  EXPECT_EQ(fields->FontPoints, kMaxFontPoints);
  EXPECT_EQ(fields->FontStyle, fsbBold | fsbStrikeOut);  // bits that are no style are dropped

  // Each packed value puts the algorithm, encoding and points out of range, and each leaves those
  // fields empty while the record is still accepted.
  for (int32_t packed : {int32_t(kEncodingCount << 16 | kAlgorithmCount), int32_t(0xFFFFFFFF), int32_t(0x8000FFFF), INT_MAX}) {
    SCOPED_TRACE(packed);
    r.AlgorithmAndEncoding = packed;
    r.FontSizeAndStyle = packed;
    fields = CheckSettingsFields(r, 0);
    ASSERT_TRUE(fields);
    EXPECT_FALSE(fields->Algorithm);
    EXPECT_FALSE(fields->Encoding);
    EXPECT_FALSE(fields->FontPoints);
  }
  for (int points : {kMinFontPoints - 1, kMaxFontPoints + 1}) {
    r.FontSizeAndStyle = points << 8;
    EXPECT_FALSE(CheckSettingsFields(r, 0)->FontPoints) << points;
  }
}

TEST(SettingsFields, ColumnsOfOursWithTheirWidths) {
  TSettingsRecord r = Placed(0, 0, 800, 500);
  r.ColumnSlots[1] = ColumnSlot(6, 0);
  r.ColumnSlots[2] = ColumnSlot(2, -5);                // a width below zero keeps the default
  r.ColumnSlots[3] = ColumnSlot(3, kMaxColumnWidth + 1);
  std::optional<TSettingsFields> fields = CheckSettingsFields(r, 0);
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->Columns[1].Tag, 6);
  EXPECT_EQ(fields->Columns[1].Width, 0);
  // A width of zero is kept, but -5 and kMaxColumnWidth + 1 leave the width empty.
  EXPECT_FALSE(fields->Columns[2].Width);
  EXPECT_FALSE(fields->Columns[3].Width);
  EXPECT_EQ(fields->Columns[4].Width, 100);

  // A tag at kSettingsColumnCount or above is no column, and unlike a bad width it makes
  // CheckSettingsFields reject the record as a whole.
  for (int tag : {kSettingsColumnCount, 0xFF}) {
    r.ColumnSlots[5] = ColumnSlot(tag, 100);
    EXPECT_FALSE(ColumnsAreKnown(r)) << tag;
    EXPECT_FALSE(CheckSettingsFields(r, 0)) << tag;
  }
}

TEST(WindowPlacement, FramesAreFittedOntoTheScreen) {
  const QRect screen(0, 0, 1280, 800);
  const std::pair<QRect, QRect> cases[] = {
      {QRect(100, 100, 800, 500), QRect(100, 100, 800, 500)},     // on the screen: stays
      {QRect(1000, 700, 800, 500), QRect(480, 300, 800, 500)},    // partly off: moved on
      {QRect(-300, -50, 800, 500), QRect(0, 0, 800, 500)},
      {QRect(0, 0, 1600, 1000), QRect(0, 0, 1280, 800)},          // larger (a 2x scale): smaller
      {QRect(500, 500, 1600, 400), QRect(0, 400, 1280, 400)},
  };
  // A frame is cut to the screen's size when larger, then moved the least distance that puts it
  // on: at (1000, 700) an 800 by 500 frame moves to 1280 - 800 = 480 and 800 - 500 = 300.
  for (const auto& [frame, fitted] : cases) EXPECT_EQ(FittedFrame(frame, screen), fitted);
}

// A window manager's frame: a title bar of 20 and borders of 1 around the client area. The frame
// is what goes onto the screen, so the client area lands inside it by the frame's extents.
TEST(WindowPlacement, TheWholeFrameOfAWindowManagerGoesOntoTheScreen) {
  const QList<QRect> screens = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1024, 768)};
  const QMargins frame(1, 20, 1, 1);
  const struct {
    const char* why;
    QRect stored;  // the frame's top-left corner and the client area's size
    QMargins extents;
    QRect client;
  } cases[] = {
      {"on the screen: inside its frame", QRect(100, 100, 800, 500), frame, QRect(101, 120, 800, 500)},
      {"at the top edge: the title bar stays on", QRect(0, 0, 800, 500), frame, QRect(1, 20, 800, 500)},
      {"above the screen", QRect(200, -600, 700, 400), frame, QRect(201, 20, 700, 400)},
      {"below and right of the second screen", QRect(3000, 2000, 600, 300), frame, QRect(1703, 467, 600, 300)},
      {"larger than the screen", QRect(0, 0, 3000, 2000), frame, QRect(1, 20, 1278, 779)},
      {"no frame (no window manager)", QRect(-50, 900, 800, 500), QMargins(), QRect(0, 300, 800, 500)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The frame is the client size grown by the extents, fitted onto the nearest screen, and the
    // client area starts at its corner plus the left and top extents: below and right of the
    // second screen the 602 by 321 frame ends at x 2304 - 602 = 1702 and y 768 - 321 = 447, so the
    // client starts at 1703, 467.
    EXPECT_EQ(PlacedClientArea(c.stored, c.extents, screens), c.client);
  }
  EXPECT_EQ(PlacedClientArea(QRect(5, 6, 7, 8), frame, {}), QRect(6, 26, 7, 8));
}

// Two monitors side by side, the right one lower: a frame goes to the one it overlaps most, or,
// overlapping none, to the one nearest to it.
TEST(WindowPlacement, TheNearestScreenIsTheOneOverlappedMostOrElseTheClosest) {
  const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 300, 1280, 1024)};
  const struct {
    const char* why;
    QRect frame;
    qsizetype nearest;
  } cases[] = {
      {"inside the right one", QRect(2000, 400, 800, 500), 1},
      {"across both, mostly left", QRect(1500, 400, 800, 500), 0},
      {"across both, mostly right", QRect(1800, 400, 800, 500), 1},
      {"far right of both", QRect(5000, 500, 800, 500), 1},
      {"far left of both", QRect(-4000, 500, 800, 500), 0},
      {"above the left, nearer it than the lower right", QRect(1500, -900, 800, 500), 0},
      {"below both, under the right", QRect(2500, 3000, 800, 500), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Across both screens at x 1500 the frame covers 420 columns of the left screen and 380 of the
    // right, so the left wins; above both it lies 400 above the left screen and 700 above the
    // right.
    EXPECT_EQ(NearestArea(c.frame, screens), c.nearest);
  }
  EXPECT_EQ(NearestArea(QRect(0, 0, 10, 10), {}), -1);
}

}  // namespace
}  // namespace velk

/*
 * Turns a decoded settings record into checked window fields, and places a saved window frame on
 * the screens. CheckSettingsFields rejects a record that has an unknown column tag. It then copies
 * each value only when the value lies in its range; otherwise the field keeps its default.
 * SavedFrame clamps the frame's four numbers. NearestArea picks a screen by overlap and then by
 * distance, and PlacedClientArea grows the client area into a frame, fits that frame to the picked
 * screen and shrinks it back.
 */
#include "core/settings_fields.h"

#include <algorithm>

#include "core/algorithm_catalogue.h"
#include "core/font_zoom.h"

namespace velk {
namespace {

// The clamp is done in 64 bits before narrowing, so an out-of-range value cannot wrap when it
// becomes an int.
int Clamped(int64_t value, int64_t low, int64_t high) { return int(std::clamp(value, low, high)); }

}  // namespace

bool ColumnsAreKnown(const TSettingsRecord& record) {
  for (int32_t slot : record.ColumnSlots)
    if (SlotTag(slot) >= kSettingsColumnCount) return false;
  return true;
}

QRect SavedFrame(const TSettingsRecord& record, int menuBarHeight) {
  const int width = Clamped(record.ClientWidth, 1, kMaxWindowExtent);
  // The menu bar is added in 64 bits, so a height of INT32_MAX plus the bar cannot overflow before
  // the clamp.
  const int height = Clamped(int64_t(record.ClientHeight) + menuBarHeight, 1, kMaxWindowExtent);
  const int left = Clamped(record.Left, -kMaxWindowExtent, kMaxWindowExtent);
  const int top = Clamped(record.Top, -kMaxWindowExtent, kMaxWindowExtent);
  return QRect(left, top, width, height);
}

std::optional<TSettingsFields> CheckSettingsFields(const TSettingsRecord& record, int menuBarHeight) {
  if (!ColumnsAreKnown(record)) return std::nullopt;
  TSettingsFields fields;
  for (size_t i = 0; i < record.ColumnSlots.size(); ++i) {
    const int32_t slot = record.ColumnSlots[i];
    fields.Columns[i].Tag = SlotTag(slot);
    // A negative or oversized width leaves the column's width unset.
    if (SlotWidth(slot) >= 0 && SlotWidth(slot) <= kMaxColumnWidth) fields.Columns[i].Width = SlotWidth(slot);
  }

  // A client width or height below 1 marks the window as maximized, and Frame then stays empty.
  fields.Maximized = record.ClientWidth < 1 || record.ClientHeight < 1;
  if (!fields.Maximized) fields.Frame = SavedFrame(record, menuBarHeight);

  const int algorithm = record.AlgorithmAndEncoding & 0xFFFF;
  // The shift keeps the sign, so a negative field gives a negative encoding, which the check below
  // turns away; the algorithm part is 0..65535, so it needs only its upper bound checked.
  const int encoding = record.AlgorithmAndEncoding >> 16;
  if (algorithm < kAlgorithmCount) fields.Algorithm = TAlgorithm(algorithm);
  if (encoding >= 0 && encoding < kEncodingCount) fields.Encoding = TEncoding(encoding);

  // The size sits above the style byte: 0x0A01 is 10 points, bold.
  const int points = record.FontSizeAndStyle >> 8;
  if (points >= kMinFontPoints && points <= kMaxFontPoints) fields.FontPoints = points;
  // Bits other than the four style bits are dropped.
  fields.FontStyle = record.FontSizeAndStyle & (fsbBold | fsbItalic | fsbUnderline | fsbStrikeOut);
  return fields;
}

namespace {

// How far apart two rectangles lie, squared; 0 when they touch or overlap.
qint64 GapSquared(const QRect& a, const QRect& b) {
  // The distance along each axis is 0 when the two ranges overlap; it is computed in 64 bits.
  const qint64 dx = std::max({qint64(0), qint64(b.left()) - a.right(), qint64(a.left()) - b.right()});
  const qint64 dy = std::max({qint64(0), qint64(b.top()) - a.bottom(), qint64(a.top()) - b.bottom()});
  return dx * dx + dy * dy;
}

}  // namespace

qsizetype NearestArea(const QRect& frame, const QList<QRect>& areas) {
  qsizetype best = -1;
  qint64 bestOverlap = 0, bestGap = 0;
  for (qsizetype i = 0; i < areas.size(); ++i) {
    const QRect overlap = areas[i].intersected(frame);
    const qint64 area = qint64(overlap.width()) * overlap.height();
    const qint64 gap = GapSquared(frame, areas[i]);
    // The first area is taken outright, and a larger overlap then wins. Only while no area
    // overlaps does the nearer area win. On a tie the earlier area stays.
    if (best < 0 || area > bestOverlap || (bestOverlap == 0 && area == 0 && gap < bestGap)) {
      best = i;
      bestOverlap = area;
      bestGap = gap;
    }
  }
  return best;
}

QRect PlacedClientArea(const QRect& stored, const QMargins& extents, const QList<QRect>& areas) {
  // The frame has the stored top-left corner and the client size grown by the window manager's
  // extents.
  const QRect frame(stored.topLeft(), stored.size().grownBy(extents));
  const qsizetype nearest = NearestArea(frame, areas);
  // Removing the extents again turns the fitted frame back into the client area.
  return (nearest < 0 ? frame : FittedFrame(frame, areas[nearest])).marginsRemoved(extents);
}

QRect FittedFrame(const QRect& frame, const QRect& available) {
  const int width = std::min(frame.width(), available.width());
  const int height = std::min(frame.height(), available.height());
  // The frame is pulled left only as far as it must be to end inside the area: with an area
  // 0..1919 and a frame at 1800 that is 400 wide, left becomes max(0, min(1800, 1520)) = 1520.
  const int left = std::max(available.left(), std::min(frame.left(), available.right() + 1 - width));
  const int top = std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - height));
  return {left, top, width, height};
}

}  // namespace velk

#include "core/settings_fields.h"

#include <algorithm>

#include "core/algorithm_catalogue.h"
#include "core/font_zoom.h"

namespace velk {
namespace {

int Clamped(int64_t value, int64_t low, int64_t high) { return int(std::clamp(value, low, high)); }

}  // namespace

bool ColumnsAreKnown(const TSettingsRecord& record) {
  for (int32_t slot : record.ColumnSlots)
    if (SlotTag(slot) >= kSettingsColumnCount) return false;
  return true;
}

QRect SavedFrame(const TSettingsRecord& record, int menuBarHeight) {
  const int width = Clamped(record.ClientWidth, 1, kMaxWindowExtent);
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
    if (SlotWidth(slot) >= 0 && SlotWidth(slot) <= kMaxColumnWidth) fields.Columns[i].Width = SlotWidth(slot);
  }

  fields.Maximized = record.ClientWidth < 1 || record.ClientHeight < 1;
  if (!fields.Maximized) fields.Frame = SavedFrame(record, menuBarHeight);

  const int algorithm = record.AlgorithmAndEncoding & 0xFFFF;
  const int encoding = record.AlgorithmAndEncoding >> 16;
  if (algorithm < kAlgorithmCount) fields.Algorithm = TAlgorithm(algorithm);
  if (encoding >= 0 && encoding < kEncodingCount) fields.Encoding = TEncoding(encoding);

  const int points = record.FontSizeAndStyle >> 8;
  if (points >= kMinFontPoints && points <= kMaxFontPoints) fields.FontPoints = points;
  fields.FontStyle = record.FontSizeAndStyle & (fsbBold | fsbItalic | fsbUnderline | fsbStrikeOut);
  return fields;
}

}  // namespace velk

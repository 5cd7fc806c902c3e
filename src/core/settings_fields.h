#pragma once
// The fields of a decoded settings record, checked one by one before the window uses them. A
// record with the right checksum can still hold any bytes (a file written by hand, a damaged
// one whose checksum was recomputed), so no value here may overflow what is computed from it.

#include <QRect>
#include <array>
#include <cstdint>
#include <optional>

#include "core/algorithm_catalogue.h"
#include "core/settings_record.h"

namespace velk {

// Far beyond any screen, and small enough that a position plus a size plus a menu bar stays
// well inside an int.
constexpr int kMaxWindowExtent = 1 << 24;
constexpr int kMaxColumnWidth = 1 << 16;

struct TSettingsColumn {
  int Tag = 0;
  std::optional<int> Width;
};

struct TSettingsFields {
  std::array<TSettingsColumn, kSettingsColumnCount> Columns{};
  bool Maximized = false;
  QRect Frame;  // the whole window, menu bar included; empty when maximized
  std::optional<TAlgorithm> Algorithm;  // none where the record holds a value outside the catalogue
  std::optional<TEncoding> Encoding;
  std::optional<int> FontPoints;
  int32_t FontStyle = 0;  // fsb* bits only
};

// Every column tag is one the list has; a record that fails this is taken as damaged.
bool ColumnsAreKnown(const TSettingsRecord& record);

// The window's frame from the stored client area and position, the menu bar's height added;
// computed in 64 bits and clamped, so any four values give a frame that fits an int.
QRect SavedFrame(const TSettingsRecord& record, int menuBarHeight);

// What the record asks for, each value out of its range left out (the default stays); none when
// the record is damaged.
std::optional<TSettingsFields> CheckSettingsFields(const TSettingsRecord& record, int menuBarHeight);

}  // namespace velk

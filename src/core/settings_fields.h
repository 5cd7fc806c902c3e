#pragma once
// The fields of a decoded settings record, checked one by one before the window uses them. A
// record with the right checksum can still hold any bytes (a file written by hand, a damaged
// one whose checksum was recomputed), so no value here may overflow what is computed from it.

#include <QList>
#include <QMargins>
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

// A stored frame may lie partly or wholly off the screens (a monitor that is gone), and at a
// large scale the design size can exceed the screen: these put it onto the nearest screen.
// Where a window's frame goes so that all of it lies in `available`: made smaller where it is
// larger, and moved as little as can be.
QRect FittedFrame(const QRect& frame, const QRect& available);

// The index of the area of `areas` that `frame` overlaps most; when it overlaps none, of the
// one nearest to it. -1 when there are no areas.
qsizetype NearestArea(const QRect& frame, const QList<QRect>& areas);

// Where the client area of a window goes so that its whole frame, which a window manager adds
// around the client area by `extents`, lies on the screen nearest to it: `stored` holds the
// frame's top-left corner and the client area's size, as the settings keep them. The frame is
// fitted as FittedFrame fits it; `stored`'s position is taken as is when there are no areas.
QRect PlacedClientArea(const QRect& stored, const QMargins& extents, const QList<QRect>& areas);

}  // namespace velk

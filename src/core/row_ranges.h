#pragma once
// Sets of rows as sorted runs of consecutive indices. The selection commands build their
// selections from runs and Remove takes rows out by runs, so a million rows cost one pass
// and not one change per row.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/file_entry.h"

namespace velk {

struct TRowRange {
  int32_t First;  // both ends included
  int32_t Last;
  bool operator==(const TRowRange&) const = default;
};
using TRowRanges = std::vector<TRowRange>;

// Runs in any order, possibly overlapping or touching, as ascending runs with gaps between them.
TRowRanges NormalizedRanges(TRowRanges ranges);

// How many rows the (normalized) runs hold.
int64_t RowCount(const TRowRanges& ranges);

// The rows of 0..count-1 that the normalized runs do not hold.
TRowRanges ComplementRanges(const TRowRanges& ranges, int32_t count);

// The runs of rows for which `wanted` is true.
TRowRanges RangesWhere(const TFileList& rows, const std::function<bool(const TFileEntry&)>& wanted);

// Every member of a duplicate run except the run's first row (DupGroup set and not the row itself).
TRowRanges DuplicateFollowerRanges(const TFileList& rows);

// A removal at least this large hands its rows' memory back to the system; handing it back
// walks the whole heap, which a removal of a few rows from a large list should not wait for.
constexpr int64_t kManyRows = 10000;

// Takes the rows of the normalized runs out of the list in one pass; the others keep their order.
void RemoveRowRanges(TFileList& rows, const TRowRanges& ranges);

// RemoveRowRanges that hands the rows taken out back, in their order.
TFileList TakeRowRanges(TFileList& rows, const TRowRanges& ranges);

// Puts rows TakeRowRanges took back where they were, in one pass from the end: `ranges` are
// the normalized runs they were taken from and hold as many rows as `taken`, whose rows are
// moved out. The list is then as it was before the take.
void PutBackRowRanges(TFileList& rows, TFileList& taken, const TRowRanges& ranges);

}  // namespace velk

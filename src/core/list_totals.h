#pragma once
// The totals of the list (its size and its verdicts) and its runs of duplicate files, found in
// one pass over the rows.

#include <cstdint>

#include "core/file_entry.h"
#include "core/verdict_counts.h"

namespace velk {

struct TListTotals {
  int64_t Bytes = 0;  // the sum of the sizes above 0
  TVerdictCounts Verdicts;
};

// Recomputes every row's DupGroup over the rows in their current order and counts the totals.
// Neighbours form a run when neither is in error, their sizes and digests are equal and their
// paths differ; each row of a run points at the run's first row.
TListTotals UpdateListTotals(TFileList& rows);

}  // namespace velk

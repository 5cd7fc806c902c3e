#pragma once
// The total size of the list and its runs of duplicate files.

#include <cstdint>

#include "core/file_entry.h"

namespace velk {

// Recomputes every row's DupGroup over the rows in their current order and returns the sum
// of the sizes above 0. Neighbours form a run when neither is in error, their sizes and
// digests are equal and their paths differ; each row of a run points at the run's first row.
int64_t UpdateTotalsAndDuplicates(TFileList& rows);

}  // namespace velk

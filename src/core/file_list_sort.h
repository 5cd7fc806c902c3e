#pragma once
// Sorting the list by a column, in place and stable.

#include "core/file_entry.h"

namespace velk {

// A stable sort of `rows` by CompareEntries under `column`: rows that compare equal keep their
// order, in both directions. Any other column leaves the order alone.
void SortFileList(TFileList& rows, int column, bool descending);

}  // namespace velk

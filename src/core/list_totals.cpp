#include "core/list_totals.h"

namespace velk {
namespace {

// Paths are compared exactly: Linux file names are case-sensitive, so the same path in other
// letter case is another file.
bool ContinuesRun(const TFileEntry& previous, const TFileEntry& row) {
  return previous.State != fsError && row.State != fsError && previous.Size == row.Size &&
         previous.Digest == row.Digest && previous.Path != row.Path;
}

}  // namespace

TListTotals UpdateListTotals(TFileList& rows) {
  TListTotals totals;
  for (size_t j = 0; j < rows.size(); ++j) {
    TFileEntry& row = rows[j];
    if (row.Size > 0) totals.Bytes += row.Size;
    totals.Verdicts.Add(row);
    row.DupGroup = -1;
    if (j == 0) continue;
    TFileEntry& previous = rows[j - 1];
    if (!ContinuesRun(previous, row)) continue;
    if (previous.DupGroup == -1) previous.DupGroup = int32_t(j - 1);
    row.DupGroup = previous.DupGroup;
  }
  return totals;
}

}  // namespace velk

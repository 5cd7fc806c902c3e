/*
 * Counts the rows whose check failed or errored, and words the question asked before their new
 * digests overwrite the list they were checked against.
 */
#include "core/checked_list.h"

#include <algorithm>

namespace velk {

int64_t RowsLosingTheirReference(const TFileList& rows) {
  return std::count_if(rows.begin(), rows.end(),
                       [](const TFileEntry& row) { return row.State == fsFailed || row.State == fsError; });
}

QString ReplaceCheckedListQuestion(int64_t failed) {
  // A count of exactly one gets the singular sentence; any other count, zero included, takes the
  // plural one with the number filled in.
  if (failed == 1) return QStringLiteral("1 file failed. Replace the list it was checked against with its new digest?");
  return QStringLiteral("%1 files failed. Replace the list they were checked against with their new digests?")
      .arg(failed);
}

}  // namespace velk

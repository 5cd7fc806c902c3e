#include "cli/check_rows.h"

#include <errno.h>

#include <algorithm>

#include "core/foreign_target.h"
#include "platform/readable_file.h"

namespace velk {
// A row of another algorithm is an error of the list, not of a file: it stays.
bool IsMissingFile(const TFileEntry& row) {
  if (!ForeignTargetTag(row.Target.Text()).isEmpty()) return false;
  TReadableFile file;
  return file.Open(row.Path) == ENOENT;
}

int64_t DropMissingFiles(TFileList& rows) {
  const auto kept = std::remove_if(rows.begin(), rows.end(), IsMissingFile);
  const int64_t dropped = rows.end() - kept;
  rows.erase(kept, rows.end());
  return dropped;
}

}  // namespace velk

#include "cli/check_rows.h"

#include <errno.h>

#include <algorithm>

#include "platform/readable_file.h"

namespace velk {
bool IsMissingFile(const TFileEntry& row) {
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

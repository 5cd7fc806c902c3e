#include "cli/check_rows.h"

#include <errno.h>

#include <algorithm>

#include "platform/current_folder.h"
#include "platform/readable_file.h"

namespace velk {
bool IsMissingFile(const TFileEntry& row, const QString& folder) {
  TReadableFile file;
  return file.Open(AbsolutePath(row.Path, folder)) == ENOENT;
}

int64_t DropMissingFiles(TFileList& rows, const QString& folder) {
  const auto kept =
      std::remove_if(rows.begin(), rows.end(), [&](const TFileEntry& row) { return IsMissingFile(row, folder); });
  const int64_t dropped = rows.end() - kept;
  rows.erase(kept, rows.end());
  return dropped;
}

}  // namespace velk

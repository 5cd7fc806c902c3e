#pragma once
// What velk-cli -c does to a list's rows before they are checked.

#include <cstdint>

#include "core/file_entry.h"

namespace velk {

// --ignore-missing: takes out the rows whose file does not exist (relative names in `folder`,
// the list's); a file that exists but cannot be read stays, to be reported. Returns how many
// were taken out.
int64_t DropMissingFiles(TFileList& rows, const QString& folder);
// The same for one row: true when DropMissingFiles takes it out.
bool IsMissingFile(const TFileEntry& row, const QString& folder);

}  // namespace velk

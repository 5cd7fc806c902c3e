#pragma once
// Saving over the checksum list the rows were checked against: its digests are the reference,
// so replacing them while files failed needs the user's word.

#include <QString>
#include <cstdint>

#include "core/file_entry.h"

namespace velk {

// Rows whose reference digest a saved list would not keep: failed files (their new digest
// would take its place) and files that could not be read (written as comment lines).
int64_t RowsLosingTheirReference(const TFileList& rows);

// "3 files failed. Replace the list they were checked against with their new digests?"
QString ReplaceCheckedListQuestion(int64_t failed);

}  // namespace velk

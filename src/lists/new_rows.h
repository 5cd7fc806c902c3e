#pragma once
// The rows Find New Files added to a checked list: files of the list's folder the list does not
// name. Each becomes a new row once hashed, and a missing row of the list whose digest a new row
// has moved there.

#include <functional>
#include <vector>

#include "core/file_entry.h"

namespace velk {

// A missing row and a new row with its digest.
struct TRowMovePair {
  size_t Missing = 0;
  size_t Found = 0;
  bool operator==(const TRowMovePair&) const = default;
};

// Rows from `first` on are the new ones: each hashed is marked fsNew, one that could not be read
// stays an error. A row before `first` that could not be read, whose file `isMissing` says is
// gone and whose Target is a digest of the list's algorithm, moved to each new row with that
// digest (compared without letter case where `caseless`). The pairs come in the rows' order.
std::vector<TRowMovePair> MarkNewRows(TFileList& rows, size_t first, bool caseless,
                                      const std::function<bool(const TFileEntry&)>& isMissing);

}  // namespace velk

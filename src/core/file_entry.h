#pragma once
// One row of the file list and the list itself.

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/digest_cell.h"

namespace velk {

enum TFileState : int32_t {
  fsNone = 0,      // no verdict
  fsVerified = 1,  // the digest equals the target, or the file name contains it
  fsFailed = 2,    // the digest differs from a non-empty target
  fsError = 3,     // the file could not be opened or read; Digest holds the message
  fsNew = 4,       // a file in the list's folder that the list does not name, hashed when found
};

// How many states there are: the arrays of state icons and texts have one for each.
inline constexpr size_t kStateCount = 5;
// A state as an index of those arrays.
inline constexpr size_t StateIndex(int32_t state) { return state >= 0 && size_t(state) < kStateCount ? size_t(state) : 0; }

struct TFileEntry {
  QString Path;      // exactly as given; identifies the row, never changed
  TDigestCell Digest;  // the digest, measure text, or the error message
  TDigestCell Target;  // expected digest; empty when none is known
  QString FileType;  // type name of the extension
  int64_t Size = 0;       // bytes read; -1 when not known
  uint64_t Modified = 0;  // last write in 100 ns units since 1601-01-01 UTC, whole seconds; 0 unknown
  TFileState State = fsNone;
  int32_t DupGroup = 0;  // index of the first row of this row's duplicate run; -1 none
  // Where the file-name part of Path starts; -1 until the worker prepares the row, which shows
  // no name before that. The name is a part of Path, never a copy of it.
  int32_t NameStart = -1;
  // The Target was pasted, not given by a list: a question about replacing it says so. It sits
  // in the row's padding.
  bool TargetPasted = false;

  TFileEntry() = default;
  explicit TFileEntry(QString path, TDigestCell target = {}) : Path(std::move(path)), Target(std::move(target)) {}

  // The file-name part of Path (after its last '/'), once the row is prepared.
  QStringView Name() const {
    return NameStart < 0 || NameStart > Path.size() ? QStringView() : QStringView(Path).sliced(NameStart);
  }
  void FindName() { NameStart = int32_t(Path.lastIndexOf(u'/') + 1); }

  // Moving a row moves its texts and copies the numbers, so relocating, sorting and removing
  // rows never copies characters. A row moved from is only assigned to or destroyed.
  TFileEntry(TFileEntry&&) noexcept = default;
  TFileEntry& operator=(TFileEntry&&) noexcept = default;
  TFileEntry(const TFileEntry&) = default;
  TFileEntry& operator=(const TFileEntry&) = default;
};

// The rows in display order.
using TFileList = std::vector<TFileEntry>;

}  // namespace velk

#pragma once
// Asking the kernel to bring a file into the page cache before it is read.

#include <QString>
#include <cstdint>

namespace velk {

struct TReadAdvice {
  int64_t Bytes = -1;   // bytes asked for; -1 when `path` names no readable regular file
  bool Cached = false;  // the file's start was in memory already: nothing was asked
};

// Opens the regular file `path`, asks the kernel to start reading its first `limit` bytes into
// the page cache without waiting for them, unless they start in memory, and closes it.
TReadAdvice AdviseWillRead(const QString& path, int64_t limit);

}  // namespace velk

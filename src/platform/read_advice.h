#pragma once
// Asking the kernel to bring a file into the page cache before it is read.

#include <QString>
#include <cstdint>

namespace velk {

// Opens the regular file `path`, asks the kernel to start reading its first `limit` bytes into
// the page cache without waiting for them, and closes it. Returns the bytes asked for, or -1
// when `path` names no readable regular file (nothing is asked then).
int64_t AdviseWillRead(const QString& path, int64_t limit);

}  // namespace velk

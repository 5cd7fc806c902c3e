#pragma once
// Whether a path names a regular file, and its size: block devices and kernel files also open
// as files, but only a regular file's size says how much there is to read.

#include <QString>
#include <cstdint>

namespace velk {

// The size of the regular file `path` names (links followed); false for anything else.
bool RegularFileSize(const QString& path, int64_t& size);

}  // namespace velk

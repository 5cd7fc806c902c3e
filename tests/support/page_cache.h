#pragma once
// What of a file the page cache holds, for tests of how much of a file a read brings in.

#include <QString>
#include <cstdint>

namespace velk::test {

// Writes the file's pages out and drops them from the page cache; false when some stay, as on a
// file system that keeps its files in memory (tmpfs): a test of what a read brings in is skipped.
bool DropFromPageCache(const QString& path);

// The bytes of the file's pages the page cache holds, in whole pages.
int64_t CachedBytes(const QString& path);

}  // namespace velk::test

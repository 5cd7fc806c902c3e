/*
 * Measures and empties the page cache for one file. DropFromPageCache flushes the file's data,
 * advises the kernel to drop its pages, and then lets CachedBytes decide. CachedBytes maps the
 * file and counts its resident pages with mincore.
 */
#include "support/page_cache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/native_path.h"

namespace velk::test {

bool DropFromPageCache(const QString& path) {
  const int fd = ::open(NativeFromPath(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
  // The drop is only advice, so the count afterwards decides the result.
  return CachedBytes(path) == 0;
}

int64_t CachedBytes(const QString& path) {
  const int fd = ::open(NativeFromPath(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  int64_t cached = -1;
  // An empty file or a failed fstat leaves the result at -1.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    // Mapping the file reads none of it; mincore tells which of its pages are in memory.
    void* const map = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
    if (map != MAP_FAILED) {
      // One entry per page, rounded up: a 5000-byte file with 4096-byte pages needs 2.
      std::vector<unsigned char> resident((size_t(st.st_size) + page - 1) / page);
      if (::mincore(map, size_t(st.st_size), resident.data()) == 0) {
        cached = 0;
        // The low bit marks a resident page, and whole pages are counted, so the same file fully
        // cached gives 8192.
        for (const unsigned char r : resident) cached += (r & 1) ? int64_t(page) : 0;
      }
      ::munmap(map, size_t(st.st_size));
    }
  }
  ::close(fd);
  return cached;
}

}  // namespace velk::test

/*
 * Reads the resident size from /proc and trims malloc's free memory.
 */
#include "platform/process_memory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace velk {

int64_t ResidentBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "re");
  if (!statm) return 0;
  long long size = 0, resident = 0;
  const bool read = std::fscanf(statm, "%lld %lld", &size, &resident) == 2;
  std::fclose(statm);
  // statm counts pages, the second field the resident ones: 1000 pages of 4096 bytes give 4096000.
  return read ? int64_t(resident) * ::sysconf(_SC_PAGESIZE) : 0;
}

void ReturnFreedMemory() { ::malloc_trim(0); }

}  // namespace velk

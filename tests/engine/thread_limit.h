#pragma once
// A real limit that makes the system refuse new threads, for a test's child process.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace velk::test {

// Limits the process's address space to what it maps now and a little more: too little for a
// thread's stack (8 MiB by default), enough for what the calling thread still allocates. Ends
// the process when the limit cannot be read or set.
inline void LimitAddressSpaceToCurrentUse() {
  long pages = 0;
  FILE* const statm = std::fopen("/proc/self/statm", "r");
  if (!statm || std::fscanf(statm, "%ld", &pages) != 1) std::_Exit(3);
  std::fclose(statm);
  const rlim_t bytes = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(4) << 20);
  const struct rlimit limit = {bytes, bytes};
  if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
}

}  // namespace velk::test

/*
 * Counts the processors in the calling thread's affinity mask.
 */
#include "platform/processor_count.h"

#include <sched.h>

namespace velk {

int ProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // A failed query counts as one processor.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int count = CPU_COUNT(&set);
  return count > 0 ? count : 1;
}

}  // namespace velk

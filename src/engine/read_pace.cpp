/*
 * Publishes one worker's storage speed finding to the run's shared speed, waking the feed's
 * waiters when it changes.
 */
#include "engine/read_pace.h"

#include "engine/row_feed.h"

namespace velk {

void TReadPace::Report(TStorageSpeed found) {
  TStorageSpeed before = TStorageSpeed::Unknown;
  const bool changed = found == TStorageSpeed::Slow
                           ? RunSpeed->exchange(found, std::memory_order_relaxed) != found
                           : RunSpeed->compare_exchange_strong(before, found, std::memory_order_relaxed);
  // Repeated findings and a Fast after any known speed leave changed false, so waiters wake only
  // on a real change.
  if (changed && Feed) Feed->Wake();
}

}  // namespace velk

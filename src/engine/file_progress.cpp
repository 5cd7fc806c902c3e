/*
 * Gives the steady clock in milliseconds and picks, from the timer's progress looks, the one whose
 * row began earliest.
 */
#include "engine/file_progress.h"

#include <chrono>

namespace velk {

int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TFileProgressLook ReadLongest(const TFileProgressLook* looks, int count) {
  TFileProgressLook longest;
  for (int i = 0; i < count; ++i)
    if (looks[i].Row >= 0 && (longest.Row < 0 || looks[i].StartedMs < longest.StartedMs)) longest = looks[i];
  return longest;
}

}  // namespace velk

#pragma once
// How many rows of the list verified, failed and could not be read, counted with the totals.

#include <cstdint>

#include "core/file_entry.h"

namespace velk {

struct TVerdictCounts {
  int64_t Verified = 0;
  int64_t Failed = 0;
  int64_t Unreadable = 0;  // fsError
  int64_t Targeted = 0;    // rows with a Target, whatever their state
  bool operator==(const TVerdictCounts&) const = default;

  void Add(const TFileEntry& row) {
    Verified += row.State == fsVerified;
    Failed += row.State == fsFailed;
    Unreadable += row.State == fsError;
    Targeted += !row.Target.IsEmpty();
  }
};

// The verdict panel has something to say: a row has a Target (a loaded list before its run
// included, whose rows have no verdict yet) or a verdict. Targets are counted because they
// cannot be told from the states, and verdicts because a file whose name holds its own
// checksum verifies without a Target.
inline bool ShowsVerdict(const TVerdictCounts& counts) {
  return counts.Targeted + counts.Verified + counts.Failed + counts.Unreadable > 0;
}

}  // namespace velk

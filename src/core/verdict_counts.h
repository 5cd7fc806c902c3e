#pragma once
// How many rows of the list verified, failed and could not be read, counted with the totals.

#include <QString>
#include <QStringView>
#include <cstdint>

#include "core/file_entry.h"

namespace velk {

// The Digest of a row a stopped run did not compute: an error row, so a saved list keeps it as
// a comment and Refresh All computes it, but no file that could not be read.
inline constexpr QStringView kNotComputedText = u"Not computed: the run was stopped";
// The same for a run the system started no thread for (a limit on processes, or no memory).
inline constexpr QStringView kNoThreadText = u"Not computed: no thread could be started";

inline bool IsNotComputed(const TFileEntry& row) {
  if (row.State != fsError || row.Digest.HoldsBytes()) return false;
  QString scratch;
  const QStringView text = row.Digest.View(scratch);
  return text == kNotComputedText || text == kNoThreadText;
}

struct TVerdictCounts {
  int64_t Verified = 0;
  int64_t Failed = 0;
  int64_t Unreadable = 0;   // fsError, but not computed
  int64_t NotComputed = 0;  // left by a stopped run, or one without threads (IsNotComputed)
  int64_t Targeted = 0;     // rows with a Target, whatever their state
  int64_t New = 0;          // files found in the list's folder that the list does not name
  bool operator==(const TVerdictCounts&) const = default;

  void Add(const TFileEntry& row) {
    Verified += row.State == fsVerified;
    Failed += row.State == fsFailed;
    if (row.State == fsError) ++(IsNotComputed(row) ? NotComputed : Unreadable);
    Targeted += !row.Target.IsEmpty();
    New += row.State == fsNew;
  }
};

// The verdict panel has something to say: a row has a Target (a loaded list before its run
// included, whose rows have no verdict yet) or a verdict. Targets are counted because they
// cannot be told from the states, and verdicts because a file whose name holds its own
// checksum verifies without a Target. Files that could not be read, or were not computed, are
// no verdict of a run that expected no digest: its rows say so themselves.
inline bool ShowsVerdict(const TVerdictCounts& counts) {
  return counts.Targeted + counts.Verified + counts.Failed + counts.New > 0;
}

}  // namespace velk

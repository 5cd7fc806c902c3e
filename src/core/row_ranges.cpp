/*
 * Builds, counts and complements runs of row indices, and moves a file list's rows out and back by
 * them. RunsOf turns a test on each index into ascending runs, and NormalizedRanges sorts and
 * merges runs given in any order. RemoveRowRanges compacts the list in one forward pass.
 * TakeRowRanges moves the chosen rows out first and then compacts, and PutBackRowRanges undoes
 * that by refilling the list from its end. Remove, Take and PutBack work on runs as
 * NormalizedRanges gives them: ascending and with gaps between them.
 */
#include "core/row_ranges.h"

#include <algorithm>

namespace velk {
namespace {

template <class Wanted>
TRowRanges RunsOf(size_t count, Wanted wanted) {
  TRowRanges ranges;
  for (size_t i = 0; i < count; ++i) {
    if (!wanted(i)) continue;
    // An index extends the last run only when it directly follows it: wanted indices 2, 3 and 5
    // give {2,3} and {5,5}.
    if (!ranges.empty() && ranges.back().Last == int32_t(i) - 1)
      ranges.back().Last = int32_t(i);
    else
      ranges.push_back({int32_t(i), int32_t(i)});
  }
  return ranges;
}

}  // namespace

TRowRanges NormalizedRanges(TRowRanges ranges) {
  // With the runs sorted by First, a single pass can merge each run into the one before it.
  std::sort(ranges.begin(), ranges.end(), [](const TRowRange& a, const TRowRange& b) { return a.First < b.First; });
  TRowRanges merged;
  for (const TRowRange& r : ranges) {
    // A run whose Last lies before its First holds no rows and is dropped.
    if (r.Last < r.First) continue;
    // The sum is done in 64 bits so that a Last of INT32_MAX plus 1 cannot overflow; touching runs
    // {0,2} and {3,4} merge into {0,4}.
    if (!merged.empty() && int64_t(r.First) <= int64_t(merged.back().Last) + 1)
      merged.back().Last = std::max(merged.back().Last, r.Last);
    else
      merged.push_back(r);
  }
  return merged;
}

int64_t RowCount(const TRowRanges& ranges) {
  int64_t n = 0;
  for (const TRowRange& r : ranges) n += int64_t(r.Last) - r.First + 1;
  return n;
}

TRowRanges ComplementRanges(const TRowRanges& ranges, int32_t count) {
  TRowRanges gaps;
  int32_t next = 0;
  for (const TRowRange& r : ranges) {
    // The gap before this run, cut at the list's end: run {2,3} in a count of 6 gives {0,1} here
    // and {4,5} after the loop.
    if (r.First > next) gaps.push_back({next, std::min(r.First, count) - 1});
    next = std::max(next, r.Last + 1);
    // Once the runs reach the list's end, no further gap can lie inside it.
    if (next >= count) break;
  }
  if (next < count) gaps.push_back({next, count - 1});
  return gaps;
}

TRowRanges RangesWhere(const TFileList& rows, const std::function<bool(const TFileEntry&)>& wanted) {
  return RunsOf(rows.size(), [&](size_t i) { return wanted(rows[i]); });
}

TRowRanges DuplicateFollowerRanges(const TFileList& rows) {
  // A follower is a row whose DupGroup names another row; a DupGroup of -1, or one naming the row
  // itself, does not count.
  return RunsOf(rows.size(), [&](size_t i) { return rows[i].DupGroup >= 0 && rows[i].DupGroup != int32_t(i); });
}

void RemoveRowRanges(TFileList& rows, const TRowRanges& ranges) {
  if (ranges.empty()) return;
  // Rows before the first run stay where they are, so writing starts at the first row removed.
  size_t write = size_t(ranges.front().First);
  for (size_t k = 0; k < ranges.size(); ++k) {
    const size_t keepFrom = size_t(ranges[k].Last) + 1;
    // These are the kept rows between this run and the next, or up to the list's end after the
    // last run. For example, 6 rows with runs {1,2},{4,4} move rows 3 and 5 to slots 1 and 2, and
    // the list ends with 3 rows.
    const size_t keepTo = k + 1 < ranges.size() ? size_t(ranges[k + 1].First) : rows.size();
    for (size_t i = keepFrom; i < keepTo && i < rows.size(); ++i) rows[write++] = std::move(rows[i]);
  }
  // The min keeps a run past the list's end from growing the list.
  rows.resize(std::min(write, rows.size()));
}

TFileList TakeRowRanges(TFileList& rows, const TRowRanges& ranges) {
  TFileList taken;
  taken.reserve(size_t(RowCount(ranges)));
  for (const TRowRange& r : ranges)
    for (size_t i = size_t(r.First); i <= size_t(r.Last) && i < rows.size(); ++i) taken.push_back(std::move(rows[i]));
  // The rows just moved out are then squeezed out of the list with the rest of their runs.
  RemoveRowRanges(rows, ranges);
  return taken;
}

void PutBackRowRanges(TFileList& rows, TFileList& taken, const TRowRanges& ranges) {
  // The list is refilled from the back, so every remaining row is moved before its slot is written
  // over.
  size_t read = rows.size();
  rows.resize(rows.size() + taken.size());
  size_t write = rows.size(), from = taken.size();
  // For each run from the last, the remaining rows after it come down from the list's end, then
  // its own rows come from the end of `taken`. For example, 3 rows with 3 taken back into
  // {1,2},{4,4}: row 2 goes to 5, taken 2 to 4, row 1 to 3, taken 1 and 0 to 2 and 1, and row 0
  // stays.
  for (auto r = ranges.rbegin(); r != ranges.rend(); ++r) {
    while (write > size_t(r->Last) + 1) rows[--write] = std::move(rows[--read]);
    while (write > size_t(r->First)) rows[--write] = std::move(taken[--from]);
  }
  taken.clear();
}

}  // namespace velk

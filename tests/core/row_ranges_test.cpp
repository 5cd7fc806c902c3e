/*
 * TRowRanges hold inclusive First..Last row runs. NormalizedRanges sorts them, joins overlapping
 * and touching runs and drops empty ones; ComplementRanges gives the rows below a count that no
 * run covers; RangesWhere and DuplicateFollowerRanges build runs from a file list; RemoveRowRanges
 * deletes the rows of normalized runs in one call.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/row_ranges.h"

namespace velk {
namespace {

TEST(RowRanges, NormalizedAndComplemented) {
  // Out of order, overlapping, touching and empty runs.
  const TRowRanges messy = {{8, 9}, {0, 1}, {2, 3}, {5, 5}, {4, 3}, {9, 12}};
  // {0, 1} and {2, 3} touch and join into {0, 3}, {4, 3} is empty and dropped, and {8, 9} overlaps
  // {9, 12}.
  const TRowRanges clean = NormalizedRanges(messy);
  EXPECT_EQ(clean, (TRowRanges{{0, 3}, {5, 5}, {8, 12}}));
  EXPECT_EQ(RowCount(clean), 4 + 1 + 5);
  EXPECT_EQ(ComplementRanges(clean, 15), (TRowRanges{{4, 4}, {6, 7}, {13, 14}}));
  // With a count of 10 the run {8, 12} reaches past the end, so no gap after it is reported.
  EXPECT_EQ(ComplementRanges(clean, 10), (TRowRanges{{4, 4}, {6, 7}}));
  EXPECT_EQ(ComplementRanges({}, 3), (TRowRanges{{0, 2}}));
  EXPECT_EQ(ComplementRanges({{0, 2}}, 3), TRowRanges{});
}

TEST(RowRanges, RunsOfWantedRowsAndDuplicateFollowers) {
  TFileList rows(7);
  const int32_t groups[] = {-1, 1, 1, 1, -1, 5, 5};  // runs 1..3 and 5..6
  const TFileState states[] = {fsVerified, fsVerified, fsNone, fsVerified, fsVerified, fsError, fsNone};
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].DupGroup = groups[i];
    rows[i].State = states[i];
  }
  EXPECT_EQ(RangesWhere(rows, [](const TFileEntry& r) { return r.State == fsVerified; }),
            (TRowRanges{{0, 1}, {3, 4}}));
  EXPECT_EQ(DuplicateFollowerRanges(rows), (TRowRanges{{2, 3}, {6, 6}}));  // first of each run stays out
}

TEST(RowRanges, RemovingScatteredRowsKeepsTheOrder) {
  // Against the one-row-at-a-time removal from the highest index down.
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    const int n = 1 + int(random() % 40);
    TFileList rows, expected;
    TRowRanges picked;
    for (int i = 0; i < n; ++i) {
      rows.emplace_back(QString::number(i));
      if (random() % 3 == 0) picked.push_back({i, i});
    }
    expected = rows;
    // picked is built in ascending order, so erasing from its back keeps the lower indices valid.
    for (auto r = picked.rbegin(); r != picked.rend(); ++r) expected.erase(expected.begin() + r->First);
    RemoveRowRanges(rows, NormalizedRanges(picked));
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Path, expected[i].Path) << "round " << round;
  }
}

}  // namespace
}  // namespace velk

/*
 * Checks UpdateTotalsAndDuplicates, which returns the sum of the known sizes and sets each row's
 * DupGroup. Neighbouring rows with equal digest text, case counted, and equal size share the index
 * of their run's first row. Rows that join no run get -1, as do error rows and a run made of one
 * path repeated.
 */
#include <gtest/gtest.h>

#include "core/duplicates.h"

namespace velk {
namespace {

TFileEntry Row(const char* path, const char* digest, int64_t size, TFileState state = fsNone) {
  TFileEntry r{QString::fromLatin1(path)};
  r.Digest = QString::fromLatin1(digest);
  r.Size = size;
  r.State = state;
  return r;
}

TEST(Duplicates, RunsOfNeighboursAndTheTotal) {
  TFileList rows;
  rows.push_back(Row("/a", "AA", 10));
  rows.push_back(Row("/b", "AA", 10));
  rows.push_back(Row("/c", "AA", 10));          // three in a run
  rows.push_back(Row("/d", "AA", 11));          // other size
  rows.push_back(Row("/e", "BB", 5));
  rows.push_back(Row("/e", "BB", 5));           // the same path twice
  rows.push_back(Row("/f", "bb", 5));           // digests compare with case
  rows.push_back(Row("/g", "CC", -1));          // unknown size adds nothing
  rows.push_back(Row("/h", "CC", -1));
  rows.push_back(Row("/i", "msg", 0, fsError));
  rows.push_back(Row("/j", "msg", 0, fsError)); // error rows never join
  rows.push_back(Row("/E", "BB", 5));
  rows.push_back(Row("/e2", "BB", 5));

  // Nine rows have known sizes, summing to 61; the two rows of size -1 add nothing, though they
  // still form a group.
  EXPECT_EQ(UpdateTotalsAndDuplicates(rows), 10 + 10 + 10 + 11 + 5 + 5 + 5 + 5 + 5);
  // Groups are the first row's index: /g at 7 and /E at 11. The repeated /e pair gets -1, while /E
  // and /e2, different paths, group.
  const std::vector<int32_t> groups = {0, 0, 0, -1, -1, -1, -1, 7, 7, -1, -1, 11, 11};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].DupGroup, groups[i]) << i;

  TFileList empty;
  // An empty list gives a total of 0.
  EXPECT_EQ(UpdateTotalsAndDuplicates(empty), 0);
}

}  // namespace
}  // namespace velk

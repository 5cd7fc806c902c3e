#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "core/list_totals.h"
#include "core/status_text.h"

namespace velk {
namespace {

TFileEntry Row(const char* path, const char* digest, int64_t size, TFileState state = fsNone) {
  TFileEntry r{QString::fromLatin1(path)};
  r.Digest = QString::fromLatin1(digest);
  r.Size = size;
  r.State = state;
  return r;
}

// The verdicts are counted in the pass that finds the runs; states do not split a run.
TEST(Duplicates, RunsOfNeighboursTheTotalAndTheVerdicts) {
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

  rows[0].State = fsVerified;
  rows[0].Target = u"AA"_qs;
  rows[1].State = fsFailed;
  rows[1].Target = u"AB"_qs;
  rows[2].Target = u"AA"_qs;      // a listed file not checked yet
  rows[4].State = fsVerified;     // its name holds its checksum: no Target
  rows[9].Target = u"CC"_qs;      // listed, could not be read

  const TListTotals totals = UpdateListTotals(rows);
  EXPECT_EQ(totals.Bytes, 10 + 10 + 10 + 11 + 5 + 5 + 5 + 5 + 5);
  EXPECT_EQ(totals.Verdicts, (TVerdictCounts{.Verified = 2, .Failed = 1, .Unreadable = 2, .Targeted = 4}));
  const std::vector<int32_t> groups = {0, 0, 0, -1, -1, -1, -1, 7, 7, -1, -1, 11, 11};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].DupGroup, groups[i]) << i;
  EXPECT_EQ(UpdateListTotals(rows).Bytes, totals.Bytes);

  TFileList empty;
  EXPECT_EQ(UpdateListTotals(empty).Bytes, 0);
  EXPECT_EQ(UpdateListTotals(empty).Verdicts, TVerdictCounts{});
}

TEST(Duplicates, TheVerdictShowsForATargetOrAVerdict) {
  EXPECT_FALSE(ShowsVerdict({}));
  EXPECT_TRUE(ShowsVerdict({.Targeted = 1}));    // a loaded list before its run
  EXPECT_TRUE(ShowsVerdict({.Verified = 1}));    // a name holding its checksum
  // Added files that could not be read, or that a stopped run left: no verdict of a run that
  // expected no digest.
  EXPECT_FALSE(ShowsVerdict({.Unreadable = 1, .NotComputed = 2}));
  EXPECT_TRUE(ShowsVerdict({.Unreadable = 1, .NotComputed = 2, .Targeted = 1}));
}

// A stopped run's rows are no files that could not be read: they are counted apart.
TEST(Duplicates, RowsNotComputedAreCountedApart) {
  TFileList rows;
  for (const char* message : {"Not computed: the run was stopped", "Permission denied"}) {
    rows.push_back(Row("/x", message, 0, fsError));
    rows.back().Target = u"AA"_qs;
  }
  rows.push_back(Row("/y", "Not computed: the run was stopped", 0, fsError));
  const TVerdictCounts counts = UpdateListTotals(rows).Verdicts;
  EXPECT_EQ(counts, (TVerdictCounts{.Unreadable = 1, .NotComputed = 2, .Targeted = 2}));
  const std::vector<TVerdictPart> parts = VerdictParts(counts, TStatusWords(), QLocale(QLocale::English));
  EXPECT_EQ(VerdictPanelText(parts), u"1 could not be read, 2 not computed");
  EXPECT_EQ(parts.back().State, fsNone);
}

}  // namespace
}  // namespace velk

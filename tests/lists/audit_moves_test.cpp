#include "lists/audit_moves.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using TMoves = std::vector<std::vector<size_t>>;

// A list that gives sizes: only the found files of a missing row's size are hashed, once for
// each kind of digest that may need them.
TEST(AuditMoves, KnownSizesHashOnlyTheFilesThatFit) {
  const std::vector<TMissingRow> missing = {{10, u""_qs, u"aa"_qs}, {20, u"BLAKE2b:32"_qs, u"bb"_qs}};
  const std::vector<TFoundFile> found = {{10}, {30}, {20}, {10}};
  const std::vector<TDigestJob> jobs = DigestJobsForMoves(missing, found);
  EXPECT_EQ(jobs, (std::vector<TDigestJob>{{0, u""_qs}, {2, u"BLAKE2b:32"_qs}, {3, u""_qs}}));
  // File 0 has the first row's digest; file 3 is the same size with other content: no move.
  EXPECT_EQ(MatchMoves(missing, found, jobs, {u"aa"_qs, u"bb"_qs, u"cc"_qs}), (TMoves{{0}, {2}}));
}

// A GNU list gives no sizes: every found file may be a missing one, so each is hashed; a digest
// two found files have names both copies, and a digest of another kind matches nothing.
TEST(AuditMoves, UnknownSizesHashEveryFoundFile) {
  const std::vector<TMissingRow> missing = {{-1, u""_qs, u"aa"_qs}, {-1, u""_qs, u"zz"_qs}};
  const std::vector<TFoundFile> found = {{5}, {7}, {5}};
  const std::vector<TDigestJob> jobs = DigestJobsForMoves(missing, found);
  EXPECT_EQ(jobs, (std::vector<TDigestJob>{{0, u""_qs}, {1, u""_qs}, {2, u""_qs}}));
  // The second file could not be read: its empty digest matches no row.
  EXPECT_EQ(MatchMoves(missing, found, jobs, {u"aa"_qs, QString(), u"aa"_qs}), (TMoves{{0, 2}, {}}));
  EXPECT_EQ(MatchMoves({{-1, u"MD5:32"_qs, u"aa"_qs}}, found, jobs, {u"aa"_qs, u"aa"_qs, u"aa"_qs}), (TMoves{{}}));
}

TEST(AuditMoves, NothingMissingHashesNothing) {
  EXPECT_TRUE(DigestJobsForMoves({}, {{1}, {2}}).empty());
  EXPECT_EQ(MatchMoves({}, {{1}}, {}, {}), TMoves{});
}

TEST(AuditMoves, HexCaseIsNoDifferenceButBase64CaseIs) {
  EXPECT_EQ(DigestKey(u"ABcd", true), DigestKey(u"abCD", true));
  EXPECT_NE(DigestKey(u"ABcd", false), DigestKey(u"abCD", false));
}

}  // namespace
}  // namespace velk

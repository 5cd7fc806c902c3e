/*
 * Checks that SetDigestLetterCase changes only the ASCII letters of digests, leaving targets,
 * states and the error texts of error rows as they were, in both directions.
 */
#include <gtest/gtest.h>

#include "core/choice_change.h"
#include "support/qt_print.h"

namespace velk {
namespace {

TEST(DigestCase, OnlyTheAsciiLettersOfDigestsChange) {
  TFileList rows;
  rows.emplace_back(u"/a"_qs, u"cbf43926"_qs).Digest = u"CBF43926"_qs;
  rows.back().State = fsVerified;
  rows.emplace_back(u"/b"_qs).Digest = u"AbC+/=_-é"_qs;
  // An error row's Digest holds the error's text, which a case change must not touch.
  TFileEntry& error = rows.emplace_back(u"/c"_qs, u"FF"_qs);
  error.Digest = u"No such file or directory"_qs;
  error.State = fsError;

  SetDigestLetterCase(rows, false);
  EXPECT_EQ(rows[0].Digest.Text(), u"cbf43926");
  EXPECT_EQ(rows[0].Target.Text(), u"cbf43926");  // targets are never rewritten
  EXPECT_EQ(rows[0].State, fsVerified);
  EXPECT_EQ(rows[1].Digest.Text(), u"abc+/=_-é");
  EXPECT_EQ(rows[2].Digest.Text(), u"No such file or directory");
  EXPECT_EQ(rows[2].Target.Text(), u"FF");

  SetDigestLetterCase(rows, true);
  EXPECT_EQ(rows[0].Digest.Text(), u"CBF43926");
  EXPECT_EQ(rows[1].Digest.Text(), u"ABC+/=_-é");  // letters beyond ASCII stay
  EXPECT_EQ(rows[2].Digest.Text(), u"No such file or directory");
}

}  // namespace
}  // namespace velk

#include "lists/new_rows.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TFileEntry Row(const char* path, const char* target, TFileState state, const char* digest) {
  TFileEntry row(QString::fromUtf8(path), QString::fromUtf8(target));
  row.State = state;
  row.Digest = QString::fromUtf8(digest);
  return row;
}

// Four rows of a checked list, then the five files Find New Files found.
TFileList CheckedThenFound() {
  return {
      Row("kept", "aa11", fsVerified, "aa11"),
      Row("gone", "BB22", fsError, "No such file or directory"),
      Row("twice", "cc33", fsError, "No such file or directory"),
      Row("locked", "dd44", fsError, "Permission denied"),  // there, but not readable: no move
      Row("n/moved", "", fsNone, "bb22"),
      Row("n/copy1", "", fsNone, "cc33"),
      Row("n/copy2", "", fsVerified, "cc33"),  // its name held its digest
      Row("n/unread", "", fsError, "Permission denied"),
      Row("n/locked", "", fsNone, "dd44"),
  };
}

TEST(NewRows, FoundRowsBecomeNewAndMissingRowsMoveToTheirDigests) {
  struct TCase {
    bool Caseless;
    std::vector<TRowMovePair> Pairs;
  };
  // A hex list's "BB22" is "bb22"; where case is part of the digest (Base64) it is not.
  for (const TCase& c : {TCase{true, {{1, 4}, {2, 5}, {2, 6}}}, TCase{false, {{2, 5}, {2, 6}}}}) {
    SCOPED_TRACE(c.Caseless);
    TFileList rows = CheckedThenFound();
    const auto pairs = MarkNewRows(rows, 4, c.Caseless, [](const TFileEntry& row) { return row.Path != u"locked"; });
    EXPECT_EQ(pairs, c.Pairs);
    const TFileState states[] = {fsVerified, fsError, fsError, fsError, fsNew, fsNew, fsNew, fsError, fsNew};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].State, states[i]) << i;
  }
}

TEST(NewRows, NothingMovesWhenNothingIsMissingOrNothingWasFound) {
  TFileList rows = CheckedThenFound();
  EXPECT_TRUE(MarkNewRows(rows, 4, true, [](const TFileEntry&) { return false; }).empty());
  EXPECT_EQ(rows[4].State, fsNew);
  TFileList listOnly(rows.begin(), rows.begin() + 4);
  EXPECT_TRUE(MarkNewRows(listOnly, 4, true, [](const TFileEntry&) { return true; }).empty());
  EXPECT_EQ(listOnly[1].State, fsError);
}

}  // namespace
}  // namespace velk

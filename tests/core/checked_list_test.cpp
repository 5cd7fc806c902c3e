#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "core/checked_list.h"

namespace velk {
namespace {

// Saving over the checked list loses the reference of failed rows (their new digest replaces
// it) and of unreadable ones (they become comments); verified and unchecked rows keep theirs.
TEST(CheckedList, RowsLosingTheirReference) {
  TFileList rows;
  for (TFileState state : {fsNone, fsVerified, fsFailed, fsError, fsFailed}) rows.emplace_back(u"f"_qs).State = state;
  EXPECT_EQ(RowsLosingTheirReference(rows), 3);
  EXPECT_EQ(RowsLosingTheirReference({}), 0);
  EXPECT_EQ(ReplaceCheckedListQuestion(3),
            u"3 files failed. Replace the list they were checked against with their new digests?");
}

}  // namespace
}  // namespace velk

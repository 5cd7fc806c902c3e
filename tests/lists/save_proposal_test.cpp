#include <gtest/gtest.h>

#include <tuple>

#include "lists/save_proposal.h"
#include "support/qt_print.h"

namespace velk {
namespace {

void ExpectProposal(const TSaveProposal& p, const QString& name, const QString& folder, bool fixed) {
  EXPECT_EQ(p.FileName, name);
  EXPECT_EQ(p.Folder, folder);
  EXPECT_EQ(p.SaveNameFixed, fixed);
}

TEST(SaveProposal, FollowsTheEvents) {
  TSaveProposal p;
  ExpectProposal(p, u"Checksums"_qs, {}, false);

  p.FolderAdded(u"/home/u/photos.2024"_qs);  // the folder's name without its last extension
  ExpectProposal(p, u"photos"_qs, u"/home/u/"_qs, true);
  p.FolderAdded(u"/srv/other"_qs);  // only the first folder names the file
  ExpectProposal(p, u"photos"_qs, u"/home/u/"_qs, true);

  p.SaveCompleted(u"/home/u/out/photos.sha256"_qs);
  ExpectProposal(p, u"/home/u/out/photos.sha256"_qs, u"/home/u/"_qs, true);
  p.SelectionChanged();  // folder part and last extension dropped, folder kept
  ExpectProposal(p, u"photos"_qs, u"/home/u/"_qs, true);

  p.Reset();
  ExpectProposal(p, u"Checksums"_qs, {}, false);
  p.FolderAdded(u"/"_qs);  // the root has no name: the proposed one stays
  ExpectProposal(p, u"Checksums"_qs, u"/"_qs, true);

  p.ListLoaded(u"/data/lists/release.sha256"_qs);
  ExpectProposal(p, u"release.sha256"_qs, u"/data/lists/"_qs, true);
  p.SelectionChanged();
  ExpectProposal(p, u"release"_qs, u"/data/lists/"_qs, true);
  p.SelectionChanged();  // a name without extension stays
  ExpectProposal(p, u"release"_qs, u"/data/lists/"_qs, true);
}

// A SUMS name of the algorithm in force promises the list the tools read; one of another
// algorithm rules it out.
TEST(SaveProposal, SumsNamesSayWhetherTheToolsListIsMeant) {
  const std::tuple<QString, TAlgorithm, TSaveProposal::TGnuListPromise> cases[] = {
      {u"SHA256SUMS"_qs, alSha256, TSaveProposal::gpGnuList},
      {u"/data/sha256sums.txt"_qs, alSha256, TSaveProposal::gpGnuList},
      {u"B3SUMS"_qs, alBlake3, TSaveProposal::gpGnuList},
      {u"SHA256SUMS"_qs, alMd5, TSaveProposal::gpNotGnuList},
      {u"list.sha256"_qs, alSha256, TSaveProposal::gpNone},
      {u"Checksums"_qs, alSha256, TSaveProposal::gpNone},
  };
  for (const auto& [name, algorithm, promise] : cases) {
    TSaveProposal p;
    p.FileName = name;
    EXPECT_EQ(p.GnuListPromise(algorithm), promise) << name.toStdString();
  }
}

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

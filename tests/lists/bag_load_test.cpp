#include <gtest/gtest.h>

#include <QFile>

#include "engine/digest_probe.h"
#include "lists/list_load.h"
#include "support/bag_writer.h"
#include "support/temp_files.h"

namespace velk {
namespace {

// Load List of a bag's manifest or folder: the strongest payload manifest's lines, by the bag's
// rules, whichever manifest was named.
TEST(BagLoad, TheStrongestManifestsLinesAreTheRows) {
  test::TTempFolder temp;
  const QString bag = temp.PathOf(u"bag"_qs);
  test::WriteBag(bag, {{"a b", "1"}, {"line\nbreak", "2"}},
                 {{"md5", QCryptographicHash::Md5}, {"sha512", QCryptographicHash::Sha512},
                  {"sha256", QCryptographicHash::Sha256}});
  const QString outside = temp.Write(u"secret"_qs, "3");
  ASSERT_TRUE(QFile::link(outside, bag + u"/data/link"_qs));
  QFile manifest(bag + u"/manifest-sha512.txt"_qs);
  ASSERT_TRUE(manifest.open(QIODevice::Append));
  manifest.write(test::HexDigest("3", QCryptographicHash::Sha512) + " data/link\n" +
                 test::HexDigest("3", QCryptographicHash::Sha512) + " data/../../secret\n");
  manifest.close();

  for (const QString& named : {bag, bag + u"/manifest-md5.txt"_qs}) {
    SCOPED_TRACE(named.toStdString());
    const TLoadedList list = LoadList(named, true, {alCrc32, enBase64}, TSmallestFilesProber());
    ASSERT_EQ(list.Outcome, loLoaded);
    EXPECT_EQ(list.Decision.Selection, (TDigestChoice{alSha512, enHex}));
    EXPECT_EQ(list.Path, bag + u"/manifest-sha512.txt"_qs);
    EXPECT_EQ(list.Folder, bag + u'/');
    // Neither the link that leaves the bag nor the ".." line is a row.
    ASSERT_EQ(list.Rows.size(), 2u);
    EXPECT_EQ(list.Rows[0].Path, u"data/a b"_qs);
    EXPECT_EQ(list.Rows[1].Path, u"data/line\nbreak"_qs);
    EXPECT_EQ(list.Rows[1].Target.Text(), QString::fromLatin1(test::HexDigest("2", QCryptographicHash::Sha512)));
  }
  // Dropped on the window, a folder is hashed, bag or not.
  EXPECT_EQ(LoadList(bag, false, {alCrc32, enBase64}, TSmallestFilesProber()).Outcome, loNotAList);
}

}  // namespace
}  // namespace velk

/*
 * Tests ListFolder, which fills entries with every name in a folder, hidden ones included, and
 * reports errno values, and IsFolder, which also gives a folder's TFileId.
 */
#include <errno.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "platform/folder_listing.h"
#include "support/temp_files.h"

namespace velk {
namespace {

TEST(FolderListing, ListsEveryEntryAndTellsFoldersApart) {
  test::TTempFolder dir;
  dir.Write(u"a"_qs, QByteArray("1"));
  dir.Write(u".hidden"_qs, QByteArray("2"));
  dir.MakeFolder(u"sub"_qs);
  std::vector<TFolderEntry> entries;
  ASSERT_EQ(ListFolder(dir.PathOf({}), entries), 0);
  // Sorting by name keeps the checks independent of the order ListFolder returns.
  std::sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return x.Name < y.Name; });
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Name, u".hidden");
  EXPECT_EQ(entries[1].Name, u"a");
  EXPECT_EQ(entries[2].Name, u"sub");
  EXPECT_FALSE(entries[1].MayBeFolder);  // the listing tells a file apart without a question
  EXPECT_TRUE(entries[2].MayBeFolder);
  // A missing folder returns the errno value itself.
  EXPECT_EQ(ListFolder(dir.PathOf(u"missing"_qs), entries), ENOENT);

  TFileId a, b;
  EXPECT_TRUE(IsFolder(dir.PathOf(u"sub"_qs), a));
  EXPECT_TRUE(IsFolder(dir.PathOf(u"sub/"_qs), b));
  // With or without a trailing slash the path names one folder, so both ids are equal.
  EXPECT_EQ(a, b);
  EXPECT_FALSE(IsFolder(dir.PathOf(u"a"_qs), a));
}

}  // namespace
}  // namespace velk

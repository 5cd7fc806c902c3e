#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>

#include "platform/resolved_folder.h"
#include "support/temp_files.h"

namespace velk {
namespace {

TEST(ResolvedFolder, LinksAndDotDotAsTheSystemTakesThem) {
  test::TTempFolder dir;
  dir.MakeFolder(u"a/b"_qs);
  const QString file = dir.Write(u"a/f"_qs, QByteArray("f"));
  // "link/.." is the folder above a/b, where the link leads, not the one holding the link.
  ASSERT_EQ(symlink("a/b", QFile::encodeName(dir.PathOf(u"link"_qs)).constData()), 0);
  const QString a = ResolvedFolder(dir.PathOf(u"a"_qs));
  ASSERT_TRUE(a.endsWith(u"/a/"_qs)) << a.toStdString();
  EXPECT_EQ(ResolvedFolder(dir.PathOf(u"link/.."_qs)), a);
  EXPECT_EQ(ResolvedFolder(dir.PathOf(u"a/b/../"_qs)), a);
  EXPECT_EQ(ResolvedFolder(file), QString());  // no folder
  EXPECT_EQ(ResolvedFolder(dir.PathOf(u"gone/.."_qs)), QString());
}

}  // namespace
}  // namespace velk

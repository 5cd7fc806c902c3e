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

// /dev/stdin and /dev/fd/N lead to a descriptor of the process: their folder is none of the
// file's, whatever the descriptor opens.
TEST(ResolvedFolder, PathsThroughDescriptors) {
  test::TTempFolder dir;
  const QString file = dir.Write(u"fd/0"_qs, QByteArray("a file in a folder named fd"));
  ASSERT_EQ(symlink("/dev/stdin", QFile::encodeName(dir.PathOf(u"input"_qs)).constData()), 0);
  const std::pair<QString, bool> cases[] = {
      {u"/dev/stdin"_qs, true},          {u"/dev/fd/0"_qs, true},  {u"/proc/self/fd/0"_qs, true},
      {u"/proc/thread-self/fd/0"_qs, true}, {dir.PathOf(u"input"_qs), true},
      {file, false},                     {u"/dev/null"_qs, false}, {dir.PathOf(u"missing"_qs), false},
  };
  for (const auto& [path, descriptor] : cases) EXPECT_EQ(IsDescriptorPath(path), descriptor) << path.toStdString();
}

}  // namespace
}  // namespace velk

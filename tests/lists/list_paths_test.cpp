#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>

#include "lists/list_paths.h"
#include "platform/current_folder.h"
#include "platform/resolved_folder.h"
#include "support/temp_files.h"

namespace velk {
namespace {

TEST(ListPaths, WrittenPaths) {
  struct Case {
    QString path, folder, base, written;
  };
  const Case cases[] = {
      {u"/d/f/a.txt"_qs, u"/d/f/"_qs, {}, u"a.txt"_qs},
      {u"/d/f/s/t/a.txt"_qs, u"/d/f"_qs, {}, u"s/t/a.txt"_qs},  // the folder without its slash
      {u"/d/g/a.txt"_qs, u"/d/f/"_qs, {}, u"/d/g/a.txt"_qs},
      {u"/d/F/a.txt"_qs, u"/d/f/"_qs, {}, u"/d/F/a.txt"_qs},  // Linux names differ in case
      {u"/d/fx/a.txt"_qs, u"/d/f/"_qs, {}, u"/d/fx/a.txt"_qs},
      {u"/d/f/..x"_qs, u"/d/f/"_qs, {}, u"/d/f/..x"_qs},
      {u"/a.txt"_qs, u"/"_qs, {}, u"a.txt"_qs},
      {u"/d/f//a.txt"_qs, u"/d/f/"_qs, {}, u"a.txt"_qs},  // a doubled "/" is no way to the root
      {u"/d/f/./s//a.txt"_qs, u"/d/./f"_qs, {}, u"s/a.txt"_qs},
      {u"/d/f/s/../../g/a"_qs, u"/d/f/"_qs, {}, u"/d/f/s/../../g/a"_qs},  // ".." may leave the folder
      {u"s/a.txt"_qs, u"/d/f/"_qs, {}, u"s/a.txt"_qs},  // no base: kept as it is
      // A relative Path is relative to its base: as given in the base's own folder, so a list
      // saved back where it was read keeps its bytes, resolved anywhere else.
      {u"s/a.txt"_qs, u"/d/f/"_qs, u"/d/f"_qs, u"s/a.txt"_qs},
      {u"./s//a.txt"_qs, u"/d/./f/"_qs, u"/d/f"_qs, u"./s//a.txt"_qs},
      {u"../up.txt"_qs, u"/d/f/"_qs, u"/d/f/"_qs, u"../up.txt"_qs},
      {u"s/a.txt"_qs, u"/d/f/"_qs, u"/d/g/"_qs, u"/d/g/s/a.txt"_qs},
      {u"s/a.txt"_qs, u"/d/"_qs, u"/d/g/"_qs, u"g/s/a.txt"_qs},  // the new list's folder holds the base
      {u"./a.txt"_qs, u"/d/g/s/"_qs, u"/d/g/"_qs, u"/d/g/a.txt"_qs},  // beside the new list's folder
      {u"../up.txt"_qs, u"/d/"_qs, u"/d/f/"_qs, u"/d/f/../up.txt"_qs},  // ".." is left to the file system
      {u"/d/f/a.txt"_qs, u"/d/f/"_qs, u"/d/g/"_qs, u"a.txt"_qs},  // a full Path needs no base
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.path + u" in "_qs + c.folder + u" from "_qs + c.base).toStdString());
    EXPECT_EQ(TListedPaths(c.folder, c.base).Of(c.path), c.written);
  }
}

// Folders are compared as the system resolves them: ".." steps and links to folders reach the
// list's folder however they are written. A file's own name is kept, a link's too.
TEST(ListPaths, FoldersAreComparedAsTheSystemResolvesThem) {
  test::TTempFolder dir;
  dir.Write(u"top/a"_qs, QByteArray("a"));
  dir.Write(u"top/sub/b"_qs, QByteArray("b"));
  ASSERT_EQ(symlink("top/sub", QFile::encodeName(dir.PathOf(u"link"_qs)).constData()), 0);
  ASSERT_EQ(symlink("sub/b", QFile::encodeName(dir.PathOf(u"top/named"_qs)).constData()), 0);
  const QString t = dir.PathOf({});
  struct Case {
    QString path, folder, base, written;
  };
  const Case cases[] = {
      {t + u"/top/sub/../a"_qs, t + u"/top/"_qs, {}, u"a"_qs},
      {t + u"/top/a"_qs, t + u"/top/sub/../"_qs, {}, u"a"_qs},
      {t + u"/link/b"_qs, t + u"/top/sub/"_qs, {}, u"b"_qs},
      {t + u"/top/sub/../named"_qs, t + u"/top/"_qs, {}, u"named"_qs},  // not "sub/b"
      {t + u"/top/sub/../../x"_qs, t + u"/top/"_qs, {}, t + u"/top/sub/../../x"_qs},  // outside: as it is
      // cd top/sub; velk-cli -o ../y.sha256 ../../top/a
      {u"../../top/a"_qs, t + u"/top/sub/../"_qs, t + u"/top/sub"_qs, u"a"_qs},
      // A list loaded as "velk ../list.sha256" and saved back in place keeps its names.
      {u"./x/../b"_qs, t + u"/top/"_qs, t + u"/top/sub/../"_qs, u"./x/../b"_qs},
      {u"b"_qs, t + u"/top/sub/"_qs, t + u"/link"_qs, u"b"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.path + u" in "_qs + c.folder + u" from "_qs + c.base).toStdString());
    EXPECT_EQ(TListedPaths(c.folder, c.base).Of(c.path), c.written);
  }
  const QString top = ResolvedFolder(t) + u"top/"_qs;
  EXPECT_EQ(FolderOf(t + u"/link/../y.sha256"_qs), top);
  EXPECT_EQ(ListFolderOf(t + u"/top/sub/../y.sha256"_qs), top);
  EXPECT_EQ(ListPathOf(t + u"/link/../y.sha256"_qs), top + u"y.sha256"_qs);
  // A list named through a descriptor reads its names from the current folder, and is opened
  // again by the path given.
  EXPECT_EQ(ListFolderOf(u"/dev/stdin"_qs), ResolvedFolder(CurrentFolder()));
  EXPECT_EQ(ListPathOf(u"/dev/stdin"_qs), u"/dev/stdin"_qs);
}

TEST(ListPaths, CleanPathNeverResolvesDotDot) {
  const std::pair<QString, QString> cases[] = {
      {u"/a/b"_qs, u"/a/b"_qs},       {u"/a//b///c"_qs, u"/a/b/c"_qs}, {u"/a/./b/."_qs, u"/a/b/"_qs},
      {u"./x"_qs, u"x"_qs},           {u"./"_qs, QString()},           {u"//"_qs, u"/"_qs},
      {u"/a/../b"_qs, u"/a/../b"_qs}, {u"a//..//b/"_qs, u"a/../b/"_qs}, {u"/a/.b/..c"_qs, u"/a/.b/..c"_qs},
  };
  for (const auto& [path, cleaned] : cases) EXPECT_EQ(CleanPath(path), cleaned) << path.toStdString();
}

}  // namespace
}  // namespace velk

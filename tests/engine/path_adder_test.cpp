#include <gtest/gtest.h>
#include <unistd.h>

#include <QStringList>

#include "engine/path_adder.h"
#include "platform/native_path.h"
#include "support/temp_files.h"

namespace velk {
namespace {

QStringList Paths(const FileList& rows, size_t from = 0) {
  QStringList paths;
  for (size_t i = from; i < rows.size(); ++i) paths.append(rows[i].Path);
  return paths;
}

void Link(const QString& target, const QString& link) {
  ASSERT_EQ(symlink(NativeFromPath(target).constData(), NativeFromPath(link).constData()), 0);
}

TEST(PathAdder, WalksEveryEntryDepthFirst) {
  test::TTempFolder dir;
  dir.Write(u"root/a"_qs, QByteArray("1"));
  dir.Write(u"root/.hidden"_qs, QByteArray("2"));
  dir.Write(u"root/sub/b"_qs, QByteArray("3"));
  dir.Write(u"root/sub/deeper/c"_qs, QByteArray("4"));
  dir.MakeFolder(u"root/empty"_qs);
  const QString root = dir.PathOf(u"root"_qs);

  FileList rows;
  QStringList folders;
  TPathAdder adder(rows, 0);
  adder.OnFolder = [&](const QString& f) { folders.append(f); };
  adder.AddPath(root);

  QStringList paths = Paths(rows);
  // A subfolder's files come together, where the subfolder was met.
  const qsizetype b = paths.indexOf(root + u"/sub/b"_qs);
  const qsizetype c = paths.indexOf(root + u"/sub/deeper/c"_qs);
  ASSERT_GE(b, 0);
  ASSERT_GE(c, 0);
  EXPECT_EQ(std::abs(b - c), 1);
  paths.sort();
  EXPECT_EQ(paths, (QStringList{root + u"/.hidden"_qs, root + u"/a"_qs, root + u"/sub/b"_qs,
                                root + u"/sub/deeper/c"_qs}));
  EXPECT_EQ(folders.first(), root);
  EXPECT_EQ(folders.size(), 4);  // root, sub, deeper, empty

  // A trailing separator is not doubled.
  FileList again;
  TPathAdder(again, 0).AddPath(root + u"/"_qs);
  EXPECT_TRUE(Paths(again).contains(root + u"/a"_qs));
}

TEST(PathAdder, SettledRowsAreNotAddedTwiceButTheBatchIs) {
  test::TTempFolder dir;
  const QString a = dir.Write(u"A.txt"_qs, QByteArray("1"));
  FileList rows;
  rows.emplace_back(a);
  TPathAdder adder(rows, 1);
  adder.AddPath(a);                        // settled: skipped
  adder.AddPath(dir.PathOf(u"a.txt"_qs));  // other case, other file on Linux
  adder.AddPath(dir.PathOf(u"new"_qs));    // missing files still become rows
  adder.AddPath(dir.PathOf(u"new"_qs));    // same batch: not compared
  EXPECT_EQ(Paths(rows, 1), (QStringList{dir.PathOf(u"a.txt"_qs), dir.PathOf(u"new"_qs), dir.PathOf(u"new"_qs)}));
}

TEST(PathAdder, LinksToFoldersAreWalkedButCyclesEnd) {
  test::TTempFolder dir;
  dir.Write(u"root/sub/f"_qs, QByteArray("1"));
  dir.Write(u"other/g"_qs, QByteArray("2"));
  const QString root = dir.PathOf(u"root"_qs);
  Link(root, root + u"/sub/back-to-root"_qs);
  Link(dir.PathOf(u"other"_qs), root + u"/to-other"_qs);
  Link(dir.PathOf(u"nowhere"_qs), root + u"/broken"_qs);

  FileList rows;
  TPathAdder(rows, 0).AddPath(root);
  QStringList paths = Paths(rows);
  paths.sort();
  EXPECT_EQ(paths, (QStringList{root + u"/broken"_qs, root + u"/sub/f"_qs, root + u"/to-other/g"_qs}));
}

}  // namespace
}  // namespace velk

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QStringList>

#include "engine/path_adder.h"
#include "engine/row_hasher.h"
#include "engine/work_area.h"
#include "platform/error_text.h"
#include "platform/native_path.h"
#include "support/temp_files.h"

namespace velk {
namespace {

QStringList Paths(const TFileList& rows, size_t from = 0) {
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

  TFileList rows;
  QStringList folders;
  TPathAdder adder(rows, 0);
  adder.OnFolder = [&](const QString& f) { folders.append(f); };
  // A run hashing while rows are added hears of each folder's rows once they are all there,
  // and of a row about to move the storage before it does.
  std::vector<size_t> rowsAtFolderEnd, capacityAtGrowth;
  adder.OnRowsAdded = [&] { rowsAtFolderEnd.push_back(rows.size()); };
  adder.BeforeGrowth = [&] { capacityAtGrowth.push_back(rows.capacity()); };
  rows.reserve(2);
  adder.AddPath(root);
  EXPECT_EQ(rowsAtFolderEnd.size(), 4u);
  EXPECT_EQ(rowsAtFolderEnd.back(), 4u);
  EXPECT_TRUE(std::is_sorted(rowsAtFolderEnd.begin(), rowsAtFolderEnd.end()));
  ASSERT_FALSE(capacityAtGrowth.empty());
  EXPECT_EQ(capacityAtGrowth.front(), 2u);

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
  TFileList again;
  TPathAdder(again, 0).AddPath(root + u"/"_qs);
  EXPECT_TRUE(Paths(again).contains(root + u"/a"_qs));
}

// The file system lists in its own (hash) order; the walk gives every machine one order.
TEST(PathAdder, EachFolderIsWalkedInNameOrder) {
  test::TTempFolder dir;
  for (const char* name : {"img10", "b/z", "IMG2", "a", "img1", "A", "_x", "B.txt"})
    dir.Write(u"root/"_qs + QString::fromLatin1(name), QByteArray("1"));
  const QString root = dir.PathOf(u"root"_qs) + u'/';
  TFileList rows;
  TPathAdder(rows, 0).AddPath(dir.PathOf(u"root"_qs));
  QStringList names = Paths(rows);
  for (QString& name : names) name.remove(0, root.size());
  // a..z folded to A..Z, then code units; equal folded names in code-unit order.
  EXPECT_EQ(names, (QStringList{u"A"_qs, u"a"_qs, u"b/z"_qs, u"B.txt"_qs, u"img1"_qs, u"img10"_qs, u"IMG2"_qs,
                                u"_x"_qs}));
}

TEST(PathAdder, SettledRowsAreNotAddedTwiceButTheBatchIs) {
  test::TTempFolder dir;
  const QString a = dir.Write(u"A.txt"_qs, QByteArray("1"));
  TFileList rows;
  rows.emplace_back(a);
  TPathAdder adder(rows, 1);
  adder.AddPath(a);                        // settled: skipped
  adder.AddPath(dir.PathOf(u"a.txt"_qs));  // other case, other file on Linux
  adder.AddPath(dir.PathOf(u"new"_qs));    // missing files still become rows
  adder.AddPath(dir.PathOf(u"new"_qs));    // same batch: not compared
  EXPECT_EQ(Paths(rows, 1), (QStringList{dir.PathOf(u"a.txt"_qs), dir.PathOf(u"new"_qs), dir.PathOf(u"new"_qs)}));
}

// Find New Files leaves out the files a list names: the walk goes on past them.
TEST(PathAdder, FilesItSkipsBecomeNoRows) {
  test::TTempFolder dir;
  dir.Write(u"named.txt"_qs, QByteArray("1"));
  dir.Write(u"sub/named.txt"_qs, QByteArray("2"));
  dir.Write(u"sub/other.txt"_qs, QByteArray("3"));
  TFileList rows;
  TPathAdder adder(rows, 0);
  const QString skipped = dir.PathOf(u"sub/named.txt"_qs);
  adder.Skips = [&](const QString& path) { return path == skipped; };
  adder.AddPath(dir.PathOf({}));
  EXPECT_EQ(Paths(rows), (QStringList{dir.PathOf(u"named.txt"_qs), dir.PathOf(u"sub/other.txt"_qs)}));
}

TEST(PathAdder, LinksToFoldersAreWalkedButCyclesEnd) {
  test::TTempFolder dir;
  dir.Write(u"root/sub/f"_qs, QByteArray("1"));
  dir.Write(u"other/g"_qs, QByteArray("2"));
  const QString root = dir.PathOf(u"root"_qs);
  Link(root, root + u"/sub/back-to-root"_qs);
  Link(dir.PathOf(u"other"_qs), root + u"/to-other"_qs);
  Link(dir.PathOf(u"nowhere"_qs), root + u"/broken"_qs);

  TFileList rows;
  TPathAdder(rows, 0).AddPath(root);
  QStringList paths = Paths(rows);
  paths.sort();
  EXPECT_EQ(paths, (QStringList{root + u"/broken"_qs, root + u"/sub/f"_qs, root + u"/to-other/g"_qs}));
}

// A walk that follows no links to folders still takes a link to a file as a file, and a folder
// given by a link is walked all the same: only the links met on the way are not.
TEST(PathAdder, LinksToFoldersCanBeLeftUnwalked) {
  test::TTempFolder dir;
  dir.Write(u"root/sub/f"_qs, QByteArray("1"));
  dir.Write(u"other/g"_qs, QByteArray("2"));
  const QString root = dir.PathOf(u"root"_qs);
  Link(dir.PathOf(u"other"_qs), root + u"/to-other"_qs);
  Link(root + u"/sub/f"_qs, root + u"/to-f"_qs);
  Link(root, dir.PathOf(u"root-link"_qs));

  TFileList rows;
  TPathAdder adder(rows, 0);
  adder.FollowsFolderLinks = false;
  adder.AddPath(dir.PathOf(u"root-link"_qs));
  EXPECT_EQ(Paths(rows), (QStringList{dir.PathOf(u"root-link/sub/f"_qs), dir.PathOf(u"root-link/to-f"_qs)}));
}

// Sixteen folders, each holding two links to the next: 2^16 ways to the last one's file.
// Each real folder is walked once, by the first way that reaches it.
TEST(PathAdder, LinkGraphsAreWalkedOncePerFolder) {
  test::TTempFolder dir;
  constexpr int kLevels = 16;
  for (int i = 0; i < kLevels; ++i) dir.MakeFolder(QStringLiteral("f%1").arg(i));
  dir.Write(QStringLiteral("f%1/end").arg(kLevels - 1), QByteArray("x"));
  for (int i = 0; i + 1 < kLevels; ++i)
    for (const char* link : {"/a", "/b"})
      Link(dir.PathOf(QStringLiteral("f%1").arg(i + 1)), dir.PathOf(QStringLiteral("f%1").arg(i)) + QLatin1StringView(link));

  TFileList rows;
  int folders = 0;
  TPathAdder adder(rows, 0);
  adder.OnFolder = [&](const QString&) { ++folders; };
  adder.AddPath(dir.PathOf(u"f0"_qs));
  adder.AddPath(dir.PathOf(u"f3"_qs));  // already walked in this add
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].Path.endsWith(u"/end"_qs));
  EXPECT_EQ(folders, kLevels);
}

// A folder that cannot be listed becomes a row, and hashing it gives the system's reason.
TEST(PathAdder, AFolderThatCannotBeListedIsARow) {
  test::TTempFolder dir;
  dir.Write(u"top/locked/hidden"_qs, QByteArray("x"));
  const QString top = dir.PathOf(u"top"_qs), locked = dir.PathOf(u"top/locked"_qs);
  // Root lists every folder: look as nobody, who may pass through the test folder but not
  // list "locked".
  ASSERT_EQ(chmod(NativeFromPath(dir.PathOf({})).constData(), 0755), 0);
  ASSERT_EQ(chmod(NativeFromPath(top).constData(), 0755), 0);
  ASSERT_EQ(chmod(NativeFromPath(locked).constData(), 0311), 0);
  const bool asNobody = geteuid() == 0;
  if (asNobody) {
    ASSERT_EQ(seteuid(65534), 0);
  }

  TFileList rows;
  TPathAdder(rows, 0).AddPath(top);
  TWorkArea area;
  TFileTypeNames types;
  for (TFileEntry& row : rows) {
    PrepareRow(row, types);
    HashRow(row, {{alCrc32, enHex}}, area, QLocale::c(), nullptr);
  }
  if (asNobody) {
    ASSERT_EQ(seteuid(0), 0);
  }
  chmod(NativeFromPath(locked).constData(), 0755);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Path, locked);
  EXPECT_EQ(rows[0].State, fsError);
  EXPECT_EQ(rows[0].Digest.Text(), ErrorText(EACCES));
}

}  // namespace
}  // namespace velk

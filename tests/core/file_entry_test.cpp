#include <gtest/gtest.h>

#include "core/file_entry.h"

namespace velk {
namespace {

TEST(FileEntry, NewRowHoldsOnlyItsPathAndTarget) {
  const TFileEntry row(QStringLiteral("/a/b.txt"), QStringLiteral("ABC"));
  EXPECT_EQ(row.Path, u"/a/b.txt");
  EXPECT_EQ(row.Target, u"ABC");
  EXPECT_TRUE(row.Name.isEmpty() && row.Digest.isEmpty() && row.FileType.isEmpty());
  EXPECT_EQ(row.Size, 0);
  EXPECT_EQ(row.Modified, 0u);
  EXPECT_EQ(row.State, fsNone);
  EXPECT_EQ(row.DupGroup, 0);  // not -1: no run has looked at it yet
}

TEST(FileEntry, MovingMovesTextsWithoutCopyingThem) {
  TFileEntry a(QStringLiteral("/x/long-path-name.bin"), QStringLiteral("T"));
  a.Name = QStringLiteral("long-path-name.bin");
  a.Digest = QStringLiteral("D");
  a.FileType = QStringLiteral("F");
  a.Size = 42;
  a.Modified = 7;
  a.State = fsFailed;
  a.DupGroup = 3;
  const QChar* pathChars = a.Path.constData();

  TFileEntry b(std::move(a));
  EXPECT_EQ(b.Path.constData(), pathChars);  // the same characters, not a copy
  EXPECT_EQ(b.Name, u"long-path-name.bin");
  EXPECT_EQ(b.Digest, u"D");
  EXPECT_EQ(b.Target, u"T");
  EXPECT_EQ(b.FileType, u"F");
  EXPECT_EQ(b.Size, 42);
  EXPECT_EQ(b.Modified, 7u);
  EXPECT_EQ(b.State, fsFailed);
  EXPECT_EQ(b.DupGroup, 3);
  EXPECT_TRUE(a.Path.isEmpty() && a.Name.isEmpty() && a.Digest.isEmpty() && a.Target.isEmpty() &&
              a.FileType.isEmpty());

  TFileEntry c;
  c = std::move(b);
  EXPECT_EQ(c.Path.constData(), pathChars);
  EXPECT_EQ(c.Size, 42);
  EXPECT_TRUE(b.Path.isEmpty());
}

TEST(FileEntry, GrowingTheListRelocatesRowsByMoving) {
  FileList rows;
  rows.emplace_back(QStringLiteral("/first"));
  const QChar* chars = rows[0].Path.constData();
  for (int i = 0; i < 1000; ++i) rows.emplace_back(QString::number(i));
  EXPECT_EQ(rows[0].Path.constData(), chars);
}

}  // namespace
}  // namespace velk

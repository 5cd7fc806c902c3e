#include <gtest/gtest.h>

#include <random>

#include "core/entry_compare.h"
#include "core/file_columns.h"
#include "core/file_list_sort.h"

namespace velk {
namespace {

TFileEntry Row(const char* path, const char* digest, int64_t size) {
  TFileEntry r{QString::fromUtf8(path)};
  r.FindName();
  r.Digest = QString::fromLatin1(digest);
  r.Size = size;
  return r;
}

std::vector<QString> Paths(const TFileList& rows) {
  std::vector<QString> paths;
  for (const TFileEntry& r : rows) paths.push_back(r.Path);
  return paths;
}

TEST(SortFileList, StableInBothDirections) {
  // Sizes 2, 1, 2, 1, 2 under distinct paths sort by size; rows equal under every key (same
  // path and results) keep the order they had, ascending and descending alike.
  TFileList rows;
  rows.push_back(Row("/same", "AA", 2));
  rows.push_back(Row("/b", "AA", 1));
  rows.push_back(Row("/same", "AA", 2));
  rows.push_back(Row("/a", "AA", 1));
  rows.push_back(Row("/same", "AA", 2));
  for (size_t i = 0; i < rows.size(); ++i) rows[i].FileType = QString::number(i);  // marks; no key of Size

  SortFileList(rows, lcSize, false);
  EXPECT_EQ(Paths(rows), (std::vector<QString>{u"/a"_qs, u"/b"_qs, u"/same"_qs, u"/same"_qs, u"/same"_qs}));
  EXPECT_EQ(rows[2].FileType, u"0");
  EXPECT_EQ(rows[3].FileType, u"2");
  EXPECT_EQ(rows[4].FileType, u"4");

  SortFileList(rows, lcSize, true);
  EXPECT_EQ(Paths(rows), (std::vector<QString>{u"/same"_qs, u"/same"_qs, u"/same"_qs, u"/b"_qs, u"/a"_qs}));
  EXPECT_EQ(rows[0].FileType, u"0");
  EXPECT_EQ(rows[1].FileType, u"2");
  EXPECT_EQ(rows[2].FileType, u"4");

  // Any other column leaves the order alone.
  const std::vector<QString> before = Paths(rows);
  SortFileList(rows, 9, false);
  EXPECT_EQ(Paths(rows), before);
}

// Sorts a copy of `rows` and checks the order is exactly that of a stable sort by CompareEntries,
// for every column and both directions.
void ExpectRowComparisonOrder(const TFileList& rows) {
  for (int column = 0; column < kColumnCount; ++column)
    for (bool descending : {false, true}) {
      SCOPED_TRACE(testing::Message() << "column " << column << (descending ? " descending" : " ascending"));
      TFileList sorted = rows, expected = rows;
      for (size_t i = 0; i < rows.size(); ++i) sorted[i].DupGroup = expected[i].DupGroup = int32_t(i);  // identity
      SortFileList(sorted, column, descending);
      std::stable_sort(expected.begin(), expected.end(), [&](const TFileEntry& a, const TFileEntry& b) {
        return CompareEntries(a, b, column, descending) < 0;
      });
      for (size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(sorted[i].DupGroup, expected[i].DupGroup) << "row " << i;
    }
}

TEST(SortFileList, SameOrderAsTheRowComparison) {
  // Rows built from few pieces, so that keys share long beginnings, texts differ only in
  // case or in one byte of a code unit, one is the prefix of another, and sizes and times
  // tie. Half the rows share the characters of one of a few type texts, as rows of one type
  // do in the window.
  std::mt19937 random(11);
  const char* pieces[] = {"", "a", "A", "b", "_", ".", ".txt", ".TXT", "dir/", "x:y", "\\", "\u00e9", "\u0100", "\u0101", "0"};
  const auto text = [&](int parts) {
    QString t;
    for (int i = int(random() % unsigned(parts + 1)); i > 0; --i)
      t += QString::fromUtf8(pieces[random() % std::size(pieces)]);
    return t;
  };
  const QString types[] = {u"Text"_qs, u"text"_qs, u"Image"_qs};
  TFileList rows;
  for (int i = 0; i < 400; ++i) {
    TFileEntry r{u"/data/long/shared/folder/"_qs + text(3) + u'/' + text(3)};
    r.FindName();
    r.Digest = text(2);
    r.Target = text(2);
    r.FileType = i % 2 ? text(1) : types[random() % 3];
    r.Size = int64_t(random() % 4) - 1;
    r.Modified = random() % 3;
    r.State = TFileState(random() % 4);
    rows.push_back(r);
  }
  ExpectRowComparisonOrder(rows);

  // A NUL in a text cannot be told from its end in the bytes: ".x" has an empty base and
  // goes before the base of NUL ".x", which those bytes would put the other way round.
  // NULs in a few paths and names, reached by some columns' slices and not by others.
  TFileList nul = {rows[0], rows[1], rows[2]};
  nul[0].Path = u"/d/"_qs + QChar(0) + u".x"_qs;
  nul[1].Path = u"/d/.x"_qs;
  nul[2].Path = u"/d/"_qs + QChar(0) + u".x"_qs;
  for (TFileEntry& r : nul) r.FindName();
  ExpectRowComparisonOrder(nul);
  for (size_t i = 0; i < rows.size(); i += 37) {
    rows[i].Path.insert(i % 2 ? 1 : rows[i].NameStart, QChar(0));
    rows[i].FindName();
  }
  ExpectRowComparisonOrder(rows);
}

TEST(SortFileList, NamesGroupByExtension) {
  TFileList rows;
  for (const char* path : {"/d/b.txt", "/d/a", "/d/c.bin", "/d/.hidden"}) rows.push_back(Row(path, "", 0));
  SortFileList(rows, lcName, false);
  EXPECT_EQ(Paths(rows), (std::vector<QString>{u"/d/a"_qs, u"/d/c.bin"_qs, u"/d/.hidden"_qs, u"/d/b.txt"_qs}));
}

}  // namespace
}  // namespace velk

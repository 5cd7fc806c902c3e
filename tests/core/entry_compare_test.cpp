#include <gtest/gtest.h>

#include <random>

#include "core/entry_compare.h"

namespace velk {
namespace {

TFileEntry Row(const char* path, const char* digest, int64_t size, TFileState state = fsNone, uint64_t modified = 0) {
  TFileEntry r{QString::fromUtf8(path)};
  r.Name = r.Path.mid(r.Path.lastIndexOf(u'/') + 1);
  r.Digest = QString::fromLatin1(digest);
  r.Size = size;
  r.State = state;
  r.Modified = modified;
  return r;
}

int Sign(int r) { return (r > 0) - (r < 0); }

std::vector<QString> Paths(const FileList& rows) {
  std::vector<QString> paths;
  for (const TFileEntry& r : rows) paths.push_back(r.Path);
  return paths;
}

TEST(CompareNames, ExtensionFirstThenTheRest) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
    const char* why;
  } cases[] = {
      {"a", "c.bin", -1, "no extension before any extension"},
      {"c.bin", ".hidden", -1, ".bin before .hidden"},
      {".hidden", "b.txt", -1, ".hidden before .txt; its base is empty"},
      {"b.TXT", "a.txt", 1, "equal extensions in other case: the base decides"},
      {"file10.txt", "file9.txt", -1, "no natural number order"},
      {"_x.txt", "zz.txt", 1, "underscore after every folded letter"},
      {"a.b:c", "a.b", -1, "a colon after the last dot: no extension"},
      {"a.b\\c", "a", 1, "a backslash after the last dot: no extension, base compared whole"},
      {"Same.Bin", "same.bin", 0, "ASCII case folded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
    EXPECT_EQ(Sign(CompareNames(a, b)), c.sign);
    EXPECT_EQ(Sign(CompareNames(b, a)), -c.sign);
  }
}

TEST(CompareEntries, KeyChainsOfEveryColumn) {
  struct Case {
    TFileEntry a, b;
    int column;
    int sign;  // ascending
    const char* why;
  } cases[] = {
      {Row("/x", "AA", 1, fsFailed), Row("/y", "00", 1, fsVerified), 1, -1, "digest: failed before verified, whatever the digests"},
      {Row("/x", "AA", 1, fsError), Row("/y", "AA", 1, fsFailed), 1, -1, "digest: error rows first"},
      {Row("/x", "FFFF", 1), Row("/y", "000000", 1), 1, -1, "digest: the shorter text first"},
      {Row("/x", "ab", 1), Row("/y", "AC", 1), 1, -1, "digest: text with ASCII case folded"},
      {Row("/x", "AA", 2), Row("/y", "AA", 1), 1, 1, "digest: equal texts, the size decides"},
      {Row("/x", "AA", 1, fsNone, 5), Row("/y", "AA", 1, fsNone, 4), 1, 1, "digest: then the earlier time"},
      {Row("/d1/b", "AA", 1), Row("/d2/a", "AA", 1), 1, 1, "digest: then the name"},
      {Row("/d2/a", "AA", 1), Row("/d1/a", "AA", 1), 1, 1, "digest: then the path"},
      {Row("/x", "", -1), Row("/y", "", 0), 3, -1, "size: unknown before empty"},
      {Row("/x", "AA", 7, fsVerified), Row("/y", "AA", 7, fsFailed), 3, 1, "size: equal sizes, then the state"},
      {Row("/x", "1", 7), Row("/y", "22", 7), 3, -1, "size: then the digest length"},
      {Row("/b", "", 0, fsNone, 9), Row("/a", "", 0, fsNone, 9), 5, 1, "modified: equal times, the name"},
      {Row("/z", "", 0, fsNone, 1), Row("/a", "", 0, fsNone, 2), 5, -1, "modified: earlier first"},
      {Row("/B", "", 0), Row("/a", "", 0), 6, 1, "path: text order"},
      {Row("/a", "AA", 1), Row("/b", "BB", 2), 7, 0, "unknown column: all equal"},
      {Row("/a", "AA", 1), Row("/b", "BB", 2), -1, 0, "unsorted: all equal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Sign(CompareEntries(c.a, c.b, c.column, false)), c.sign);
    EXPECT_EQ(Sign(CompareEntries(c.a, c.b, c.column, true)), -c.sign);
    EXPECT_EQ(Sign(CompareEntries(c.b, c.a, c.column, false)), -c.sign);
  }
  TFileEntry target = Row("/x", "", 1, fsFailed), other = Row("/y", "", 1, fsFailed);
  target.Target = QStringLiteral("AB");
  other.Target = QStringLiteral("ABC");
  EXPECT_LT(CompareEntries(target, other, 2, false), 0);  // target: the shorter text first
  target.FileType = QStringLiteral("Zip archive");
  other.FileType = QStringLiteral("text");
  EXPECT_GT(CompareEntries(target, other, 4, false), 0);  // type: text order before the name
}

TEST(SortFileList, StableInBothDirections) {
  // Sizes 2, 1, 2, 1, 2 under distinct paths sort by size; rows equal under every key (same
  // path and results) keep the order they had, ascending and descending alike.
  FileList rows;
  rows.push_back(Row("/same", "AA", 2));
  rows.push_back(Row("/b", "AA", 1));
  rows.push_back(Row("/same", "AA", 2));
  rows.push_back(Row("/a", "AA", 1));
  rows.push_back(Row("/same", "AA", 2));
  for (size_t i = 0; i < rows.size(); ++i) rows[i].FileType = QString::number(i);  // marks; no key of Size

  SortFileList(rows, 3, false);
  EXPECT_EQ(Paths(rows), (std::vector<QString>{u"/a"_qs, u"/b"_qs, u"/same"_qs, u"/same"_qs, u"/same"_qs}));
  EXPECT_EQ(rows[2].FileType, u"0");
  EXPECT_EQ(rows[3].FileType, u"2");
  EXPECT_EQ(rows[4].FileType, u"4");

  SortFileList(rows, 3, true);
  EXPECT_EQ(Paths(rows), (std::vector<QString>{u"/same"_qs, u"/same"_qs, u"/same"_qs, u"/b"_qs, u"/a"_qs}));
  EXPECT_EQ(rows[0].FileType, u"0");
  EXPECT_EQ(rows[1].FileType, u"2");
  EXPECT_EQ(rows[2].FileType, u"4");

  // Any other column leaves the order alone.
  const std::vector<QString> before = Paths(rows);
  SortFileList(rows, 9, false);
  EXPECT_EQ(Paths(rows), before);
}

TEST(SortFileList, SameOrderAsTheRowComparison) {
  // Rows built from few pieces, so that keys share long beginnings, texts differ only in
  // case, one is the prefix of another, and sizes and times tie; the sort must give exactly
  // the order of a stable sort by CompareEntries, for every column and both directions.
  std::mt19937 random(11);
  const char* pieces[] = {"", "a", "A", "b", "_", ".", ".txt", ".TXT", "dir/", "x:y", "\\", "\u00e9", "0"};
  const auto text = [&](int parts) {
    QString t;
    for (int i = int(random() % unsigned(parts + 1)); i > 0; --i) t += QString::fromUtf8(pieces[random() % 13]);
    return t;
  };
  FileList rows;
  for (int i = 0; i < 400; ++i) {
    TFileEntry r{u"/data/long/shared/folder/"_qs + text(3)};
    r.Name = text(3);
    r.Digest = text(2);
    r.Target = text(2);
    r.FileType = text(1);
    r.Size = int64_t(random() % 4) - 1;
    r.Modified = random() % 3;
    r.State = TFileState(random() % 4);
    rows.push_back(r);
  }
  for (int column = 0; column < 7; ++column)
    for (bool descending : {false, true}) {
      SCOPED_TRACE(testing::Message() << "column " << column << (descending ? " descending" : " ascending"));
      FileList sorted = rows, expected = rows;
      for (size_t i = 0; i < rows.size(); ++i) sorted[i].DupGroup = expected[i].DupGroup = int32_t(i);  // identity
      SortFileList(sorted, column, descending);
      std::stable_sort(expected.begin(), expected.end(), [&](const TFileEntry& a, const TFileEntry& b) {
        return CompareEntries(a, b, column, descending) < 0;
      });
      for (size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(sorted[i].DupGroup, expected[i].DupGroup) << "row " << i;
    }
  // A NUL in a text cannot be told from its end in the bytes: ".x" has an empty base and
  // goes before the base of NUL ".x", which those bytes would put the other way round.
  rows.resize(3);
  rows[0].Name = u".x"_qs;
  rows[1].Name = QChar(0) + u".x"_qs;
  rows[2].Name = QChar(0) + u".x"_qs;
  std::swap(rows[0], rows[1]);
  for (int column : {0, 5}) {
    FileList sorted = rows, expected = rows;
    SortFileList(sorted, column, false);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const TFileEntry& a, const TFileEntry& b) { return CompareEntries(a, b, column, false) < 0; });
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(sorted[i].Name, expected[i].Name) << "column " << column << " row " << i;
  }
}

TEST(SortFileList, NamesGroupByExtension) {
  FileList rows;
  for (const char* path : {"/d/b.txt", "/d/a", "/d/c.bin", "/d/.hidden"}) rows.push_back(Row(path, "", 0));
  SortFileList(rows, 0, false);
  EXPECT_EQ(Paths(rows), (std::vector<QString>{u"/d/a"_qs, u"/d/c.bin"_qs, u"/d/.hidden"_qs, u"/d/b.txt"_qs}));
}

}  // namespace
}  // namespace velk

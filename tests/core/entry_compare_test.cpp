/*
 * Checks CompareNames and CompareEntries by the sign of their result alone, with tables of cases
 * whose reason is traced on failure. Every case is also run with its arguments swapped, and entry
 * cases in descending order too. Both must flip the sign, so the tests pin down antisymmetry and
 * direction as well as order. Each entry case sets up a tie on the earlier keys of a column so
 * that the next key in its chain decides.
 */
#include <gtest/gtest.h>

#include "core/entry_compare.h"
#include "core/file_columns.h"

namespace velk {
namespace {

TFileEntry Row(const char* path, const char* digest, int64_t size, TFileState state = fsNone, uint64_t modified = 0) {
  TFileEntry r{QString::fromUtf8(path)};
  r.FindName();
  r.Digest = QString::fromLatin1(digest);
  r.Size = size;
  r.State = state;
  r.Modified = modified;
  return r;
}

// Reduces any result to -1, 0 or 1, since only the sign is compared, e.g. Sign(-7) is -1.
int Sign(int r) { return (r > 0) - (r < 0); }

// Names compare by extension first, ASCII case folded, with no number ordering. A colon or
// backslash after the last dot means the name has no extension.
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
  // Swapping the names must negate the sign, so each row tests both orders.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
    EXPECT_EQ(Sign(CompareNames(a, b)), c.sign);
    EXPECT_EQ(Sign(CompareNames(b, a)), -c.sign);
  }
}

// Each case ties every key of its column before the one named in its reason, so that one decides.
// A column of kColumnCount or -1 makes every pair equal.
TEST(CompareEntries, KeyChainsOfEveryColumn) {
  struct Case {
    TFileEntry a, b;
    int column;
    int sign;  // ascending
    const char* why;
  } cases[] = {
      {Row("/x", "AA", 1, fsFailed), Row("/y", "00", 1, fsVerified), lcDigest, -1, "digest: failed before verified, whatever the digests"},
      {Row("/x", "AA", 1, fsError), Row("/y", "AA", 1, fsFailed), lcDigest, -1, "digest: error rows first"},
      {Row("/x", "FFFF", 1), Row("/y", "000000", 1), lcDigest, -1, "digest: the shorter text first"},
      {Row("/x", "ab", 1), Row("/y", "AC", 1), lcDigest, -1, "digest: text with ASCII case folded"},
      {Row("/x", "AA", 2), Row("/y", "AA", 1), lcDigest, 1, "digest: equal texts, the size decides"},
      {Row("/x", "AA", 1, fsNone, 5), Row("/y", "AA", 1, fsNone, 4), lcDigest, 1, "digest: then the earlier time"},
      {Row("/d1/b", "AA", 1), Row("/d2/a", "AA", 1), lcDigest, 1, "digest: then the name"},
      {Row("/d2/a", "AA", 1), Row("/d1/a", "AA", 1), lcDigest, 1, "digest: then the path"},
      {Row("/x", "", -1), Row("/y", "", 0), lcSize, -1, "size: unknown before empty"},
      {Row("/x", "AA", 7, fsVerified), Row("/y", "AA", 7, fsFailed), lcSize, 1, "size: equal sizes, then the state"},
      {Row("/x", "1", 7), Row("/y", "22", 7), lcSize, -1, "size: then the digest length"},
      {Row("/b", "", 0, fsNone, 9), Row("/a", "", 0, fsNone, 9), lcModified, 1, "modified: equal times, the name"},
      {Row("/z", "", 0, fsNone, 1), Row("/a", "", 0, fsNone, 2), lcModified, -1, "modified: earlier first"},
      {Row("/B", "", 0), Row("/a", "", 0), lcPath, 1, "path: text order"},
      {Row("/a", "AA", 1), Row("/b", "BB", 2), kColumnCount, 0, "unknown column: all equal"},
      {Row("/a", "AA", 1), Row("/b", "BB", 2), -1, 0, "unsorted: all equal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Descending must flip the ascending sign, and swapping the rows must flip it as well.
    EXPECT_EQ(Sign(CompareEntries(c.a, c.b, c.column, false)), c.sign);
    EXPECT_EQ(Sign(CompareEntries(c.a, c.b, c.column, true)), -c.sign);
    EXPECT_EQ(Sign(CompareEntries(c.b, c.a, c.column, false)), -c.sign);
  }
  // Target and Type need fields that Row does not set, so these rows are built by hand after the
  // table.
  TFileEntry target = Row("/x", "", 1, fsFailed), other = Row("/y", "", 1, fsFailed);
  target.Target = QStringLiteral("AB");
  other.Target = QStringLiteral("ABC");
  EXPECT_LT(CompareEntries(target, other, lcTarget, false), 0);  // target: the shorter text first
  target.FileType = QStringLiteral("Zip archive");
  other.FileType = QStringLiteral("text");
  // 'Z' comes before 't' in raw code units, yet "Zip archive" sorts after "text", so Type compares
  // with case folded: 'z' is after 't'.
  EXPECT_GT(CompareEntries(target, other, lcType, false), 0);  // type: text order before the name
}

}  // namespace
}  // namespace velk

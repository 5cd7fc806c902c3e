/*
 * Tests three things: which rows match the clipboard's digest, whether clipboard text is taken as
 * a digest of the algorithm and encoding in force, and how the note about the match is worded.
 * Rows are built in memory with a name, a digest and a state, so no file is read.
 */
#include <gtest/gtest.h>

#include "core/algorithm_catalogue.h"
#include "lists/clipboard_match.h"
#include "support/qt_print.h"

namespace velk {
namespace {

// The state defaults to fsNone, so only the error row has to give one.
TFileEntry Row(const char* name, const char* digest, TFileState state = fsNone) {
  TFileEntry row;
  row.Name = QString::fromLatin1(name);
  row.Digest = QString::fromLatin1(digest);
  row.State = state;
  return row;
}

TEST(ClipboardMatch, RowsAreFoundAsTheListColoursThem) {
  TFileList rows;
  rows.push_back(Row("a", "AAAA"));
  rows.push_back(Row("b", "BBBB"));
  rows.push_back(Row("c", "bbbb"));
  rows.push_back(Row("d", "BBBB", fsError));  // an error row's digest never matches
  TShadeRules rules;
  rules.ClipboardDigest = u"bbbb"_qs;
  // CaseApplies is still at its initial setting here, so "bbbb" matches row b's "BBBB" and row c's
  // "bbbb". Row d is passed over for its error state, which gives Count 2 and First 1.
  TClipboardMatch match = FindClipboardMatch(rows, rules);
  EXPECT_EQ(match.Count, 2);
  EXPECT_EQ(match.First, 1);
  rules.CaseApplies = false;  // Base64: the case is part of the digest
  // Compared exactly, only row c matches, at index 2.
  match = FindClipboardMatch(rows, rules);
  EXPECT_EQ(match.Count, 1);
  EXPECT_EQ(match.First, 2);
  rules.ClipboardDigest.clear();
  // An empty clipboard digest matches nothing, and First is -1.
  EXPECT_EQ(FindClipboardMatch(rows, rules).First, -1);
}

TEST(ClipboardMatch, DigestsOfTheAlgorithmInForceAreRecognised) {
  struct TCase {
    const char* Label;
    QString Text;
    TDigestChoice Choice;
    bool Looks;
  };
  // Both length and alphabet must fit the choice: 64 hex characters, 44 Base64 characters ending
  // in '=', 43 Base64url characters with no padding, or 52 Base32 characters for SHA-256. An
  // entropy value never passes.
  const TCase cases[] = {
      {"SHA-256 Hex", QString(64, u'a'), {alSha256, enHex}, true},
      {"upper case Hex", QString(64, u'F'), {alSha256, enHex}, true},
      {"one short", QString(63, u'a'), {alSha256, enHex}, false},
      {"not a hex digit", QString(63, u'a') + u'g', {alSha256, enHex}, false},
      {"an MD5 while SHA-256 is in force", QString(32, u'a'), {alSha256, enHex}, false},
      {"SHA-256 Base64 with its padding", QString(43, u'A') + u'=', {alSha256, enBase64}, true},
      {"Base64url has no padding", QString(43, u'_'), {alSha256, enBase64url}, true},
      {"Base64 letters in Base64url", QString(42, u'A') + u'+', {alSha256, enBase64url}, false},
      {"SHA-256 Base32", QString(52, u'Z'), {alSha256, enBase32}, true},
      {"CRC-32", u"cbf43926"_qs, {alCrc32, enHex}, true},
      {"a content measure has no digest", u"7.99"_qs, {alEntropy, enHex}, false},
  };
  for (const TCase& c : cases) EXPECT_EQ(LooksLikeDigest(c.Text, c.Choice), c.Looks) << c.Label;
}

TEST(ClipboardMatch, TheNoteNamesOneFileCountsSeveralAndSaysWhenNoneMatches) {
  TFileList rows;
  rows.push_back(Row("a.iso", "AAAA"));
  rows.push_back(Row("b.iso", "AAAA"));
  const TMatchWords words;
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  // {1, 1} is one match whose first row is 1, so the note names b.iso instead of giving a count.
  // The count 1204 is written with the English group separator.
  EXPECT_EQ(ClipboardMatchText({1, 1}, rows, true, words, prOneOther, english), u"The clipboard's digest matches b.iso");
  EXPECT_EQ(ClipboardMatchText({1204, 0}, rows, true, words, prOneOther, english),
            u"The clipboard's digest matches 1,204 files");
  EXPECT_EQ(ClipboardMatchText({}, rows, true, words, prOneOther, english), u"The clipboard's digest matches no file");
  EXPECT_EQ(ClipboardMatchText({}, rows, false, words, prOneOther, english), QString());  // some other text
  // A count past one takes the language's form for it: Russian says "21 файлом" but "22 файлами".
  const TMatchWords russian{u"совпадает с %1"_qs, {u"с %1 файлом"_qs, u"с %1 файлами"_qs, u"с %1 файлами"_qs}, u"нет"_qs};
  // For 21, prEastSlavic picks the first of the three forms, and for 22 another one. The result is
  // that form alone with the count in place of %1, not wrapped in the first string.
  EXPECT_EQ(ClipboardMatchText({21, 0}, rows, true, russian, prEastSlavic, english), u"с 21 файлом");
  EXPECT_EQ(ClipboardMatchText({22, 0}, rows, true, russian, prEastSlavic, english), u"с 22 файлами");
}

}  // namespace
}  // namespace velk

/*
 * Tests the clipboard's text handling. This covers turning copied text into a digest candidate,
 * building the text copied from selected rows, pasting a digest as a row's Target and the verdict
 * that follows, and deciding when a paste must ask before replacing a Target. It also covers
 * finding and describing rows that match the clipboard's digest. Rows are made from paths in
 * memory and given digests and states directly, so nothing is hashed.
 */
#include <gtest/gtest.h>

#include "core/algorithm_catalogue.h"
#include "lists/clipboard.h"
#include "support/qt_print.h"

namespace velk {
namespace {

TEST(ClipboardText, DigestCandidates) {
  const QString digest = u"CBF43926"_qs;
  // The text is trimmed, and a label is dropped up to the first colon unless that colon is the
  // second character. Blanks inside are then removed, while tabs stay.
  const std::pair<QString, QString> cases[] = {
      {u"CBF43926"_qs, digest},
      {u"  CBF43926\r\n"_qs, digest},                     // trimmed
      {u"CRC-32: CBF43926"_qs, digest},                   // a label and its colon
      {u"ab:CBF43926"_qs, digest},                        // a colon at the third character ends a label
      {u"C:\\Data\\x 1"_qs, u"C:\\Data\\x1"_qs},          // a drive letter's colon stays, blanks go
      {u"a:b c"_qs, u"a:bc"_qs},                          // at the second character too
      {u"CBF4 3926 \t"_qs, digest},                       // groups become one digest
      {u"xy: a\tb"_qs, u"a\tb"_qs},                       // only blanks are removed inside
      {QString(), QString()},
      {u"label: first: second"_qs, u"first:second"_qs},  // only the first colon counts
  };
  for (const auto& [text, candidate] : cases) EXPECT_EQ(ClipboardDigestFromText(text), candidate) << text.toStdString();
}

// The text is cut to 256 characters before the colon is looked for.
TEST(ClipboardText, OnlyTheFirst256CharactersCount) {
  // The cut at 256 characters drops the colon, so there is no label and the 256 'a's come back
  // whole.
  const QString text = QString(260, u'a') + u": tail"_qs;
  EXPECT_EQ(ClipboardDigestFromText(text), QString(256, u'a'));
  // The label "xy: " uses four of the 256 characters, leaving 252 of the F's.
  const QString longDigest = u"xy: "_qs + QString(300, u'F');
  EXPECT_EQ(ClipboardDigestFromText(longDigest), QString(252, u'F'));
}

// Each row's name comes from its path through FindName, and its digest is "D-" plus that name, so
// the copied text shows which row each part came from.
TFileList ThreeRows() {
  TFileList rows;
  for (const char* name : {"a.txt", "b c.bin", "d"}) {
    TFileEntry& row = rows.emplace_back(u"/f/"_qs + QString::fromLatin1(name));
    row.FindName();
    row.Digest = u"D-"_qs + QString::fromLatin1(name);
  }
  return rows;
}

TEST(ClipboardText, CopiedTexts) {
  const TFileList rows = ThreeRows();
  // Selections are inclusive index ranges: {1, 1} is row 1 alone and {0, 2} is all three rows.
  EXPECT_EQ(CopiedText(rows, {{1, 1}}, cfDigest), u"D-b c.bin");  // one row: the bare digest
  EXPECT_EQ(CopiedText(rows, {{1, 1}}, cfPath), u"/f/b c.bin");
  // Two rows or more give one line per row, joined by \n with no trailing newline. With cfDigest a
  // line is the name, a tab and the digest; with cfPath it is the path only.
  EXPECT_EQ(CopiedText(rows, {{0, 0}, {2, 2}}, cfDigest), u"a.txt\tD-a.txt\nd\tD-d");
  EXPECT_EQ(CopiedText(rows, {{0, 2}}, cfPath), u"/f/a.txt\n/f/b c.bin\n/f/d");
}

TEST(ClipboardText, PastedDigestsGiveTheVerdict) {
  struct Case {
    const char* why;
    QString digest;
    TFileState state;
    QString pasted;
    bool caseApplies;
    TFileState after;
  };
  // The verdict compares the pasted text with the row's digest. Case is ignored only when
  // caseApplies is set, so a Base64 digest differing in case fails. A verified row turns failed on
  // a different digest. An error row keeps fsError even when the text equals its message.
  const Case cases[] = {
      {"hex: case folded", u"ABCDEF"_qs, fsNone, u"abcdef"_qs, true, fsVerified},
      {"Base64: exact", u"q83v+/=="_qs, fsNone, u"Q83V+/=="_qs, false, fsFailed},
      {"a different digest", u"ABCDEF"_qs, fsVerified, u"ABCDEE"_qs, true, fsFailed},
      {"an error row keeps its state", u"No such file or directory"_qs, fsError, u"No such file or directory"_qs,
       true, fsError},
  };
  for (const Case& c : cases) {
    TFileEntry row(u"/x"_qs);
    row.Digest = c.digest;
    row.State = c.state;
    PasteTarget(row, c.pasted, c.caseApplies);
    EXPECT_EQ(row.Target.Text(), c.pasted) << c.why;
    EXPECT_EQ(row.State, c.after) << c.why;
  }
}

TEST(ClipboardText, OnlyAnotherValueOverAListOrPastedTargetIsAskedAbout) {
  struct Case {
    const char* why;
    QString target;
    bool fromList, pasted;
    QString pasting;
    bool caseApplies;
    bool asks;
  };
  // A paste asks only when three things hold. The row has a non-empty Target, that Target came
  // from the list or an earlier paste, and it differs from the new text under the same case rule
  // as the verdict.
  const Case cases[] = {
      {"another digest over the list's", u"ABCDEF"_qs, true, false, u"ABCDEE"_qs, true, true},
      {"hex: only the case differs", u"ABCDEF"_qs, true, false, u"abcdef"_qs, true, false},
      {"Base64: the case is the value", u"q83v+/=="_qs, true, false, u"Q83V+/=="_qs, false, true},
      {"the same digest", u"q83v+/=="_qs, true, false, u"q83v+/=="_qs, false, false},
      {"no target yet", QString(), true, false, u"ABCDEF"_qs, true, false},
      {"no list loaded", u"ABCDEF"_qs, false, false, u"ABCDEE"_qs, true, false},
      {"another digest over a pasted one", u"ABCDEF"_qs, false, true, u"ABCDEE"_qs, true, true},
  };
  for (const Case& c : cases) {
    TFileEntry row(u"/d/x"_qs, c.target);
    row.TargetPasted = c.pasted;
    EXPECT_EQ(PasteReplacesTarget(row, c.pasting, c.fromList, c.caseApplies), c.asks) << c.why;
  }
  // The question says where the Target came from.
  TFileEntry row(u"/d/x"_qs, u"ABCDEF"_qs);
  row.FindName();
  EXPECT_EQ(ReplaceTargetQuestion(row), u"The checksum list gave x another digest. Replace it with the one on the clipboard?");
  // After PasteTarget the row counts as pasted, so the question's wording changes to say so.
  PasteTarget(row, u"ABCDEE"_qs, true);
  EXPECT_EQ(ReplaceTargetQuestion(row), u"x already has another digest, pasted before. Replace it with the one on the clipboard?");
}


// The name is given as a path and set through FindName, and the state defaults to fsNone.
TFileEntry Row(const char* name, const char* digest, TFileState state = fsNone) {
  TFileEntry row(QString::fromLatin1(name));
  row.FindName();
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
  // "bbbb" matches rows b and c under the initial case rule. Row d is skipped for its error state,
  // so Count is 2 and First is 1.
  TClipboardMatch match = FindClipboardMatch(rows, rules);
  EXPECT_EQ(match.Count, 2);
  EXPECT_EQ(match.First, 1);
  rules.CaseApplies = false;  // Base64: the case is part of the digest
  match = FindClipboardMatch(rows, rules);
  EXPECT_EQ(match.Count, 1);
  EXPECT_EQ(match.First, 2);
  rules.ClipboardDigest.clear();
  EXPECT_EQ(FindClipboardMatch(rows, rules).First, -1);
}

TEST(ClipboardMatch, DigestsOfTheAlgorithmInForceAreRecognised) {
  struct TCase {
    const char* Label;
    QString Text;
    TDigestChoice Choice;
    bool Looks;
  };
  // Only texts of the length and alphabet of the chosen algorithm and encoding pass, so an
  // MD5-length text fails while SHA-256 is chosen.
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
  EXPECT_EQ(ClipboardMatchText({1, 1}, rows, true, words, prOneOther, english), u"The clipboard's digest matches b.iso");
  EXPECT_EQ(ClipboardMatchText({1204, 0}, rows, true, words, prOneOther, english),
            u"The clipboard's digest matches 1,204 files");
  EXPECT_EQ(ClipboardMatchText({}, rows, true, words, prOneOther, english), u"The clipboard's digest matches no file");
  // With the fourth argument false the result is empty, even though the count is zero as on the
  // line above.
  EXPECT_EQ(ClipboardMatchText({}, rows, false, words, prOneOther, english), QString());  // some other text
  // A count past one takes the language's form for it: Russian says "21 файлом" but "22 файлами".
  const TMatchWords russian{u"совпадает с %1"_qs, {u"с %1 файлом"_qs, u"с %1 файлами"_qs, u"с %1 файлами"_qs}, u"нет"_qs};
  EXPECT_EQ(ClipboardMatchText({21, 0}, rows, true, russian, prEastSlavic, english), u"с 21 файлом");
  EXPECT_EQ(ClipboardMatchText({22, 0}, rows, true, russian, prEastSlavic, english), u"с 22 файлами");
}

}  // namespace

}  // namespace velk

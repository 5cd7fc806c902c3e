/*
 * Tests how a file is judged a checksum list and with which algorithm. DecideListLoad looks for a
 * header in the file's first bytes, then its extension or SUMS name, and only then at a forced
 * load with the selection in force. RefinedByDigestLengths may afterwards replace a forced choice
 * by the algorithm that every row's digest length names. The Load List name patterns are checked
 * against AlgorithmFromListExtension.
 */
#include <gtest/gtest.h>

#include "core/algorithm_catalogue.h"
#include "lists/list_decision.h"

namespace velk {
namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
// CRC-32 in Base64 is no algorithm or encoding any header or name case below expects, so a case
// that falls back to the selection in force shows it.
constexpr TDigestChoice kInForce{alCrc32, enBase64};

TEST(ListDecision, HeaderThenExtensionThenForce) {
  struct Case {
    const char* why;
    QString path;
    QByteArray head;
    bool force;
    TListSource source;
    TDigestChoice selection;
  };
  const Case cases[] = {
      {"the header wins over the extension", u"/l/x.md5"_qs, "; SHA-256 (Base32)", false, lsHeader, {alSha256, enBase32}},
      {"a header makes any file a list", u"/l/list.txt"_qs, "; SHA-1 generated", false, lsHeader, {alSha1, enHex}},
      {"the extension, in any case", u"/l/x.SHA1"_qs, "abc *f", false, lsExtension, {alSha1, enHex}},
      {".sha is SHA-1 too", u"/l/x.sha"_qs, "", false, lsExtension, {alSha1, enHex}},
      {".sha3 reads as SHA3-256", u"/l/x.sha3"_qs, "", false, lsExtension, {alSha3_256, enHex}},
      {".xxh3 reads as xxHash3-64", u"/l/x.xxh3"_qs, "", false, lsExtension, {alXxh3_64, enHex}},
      {".bk3 is BLAKE3", u"/l/x.bk3"_qs, "", false, lsExtension, {alBlake3, enHex}},
      {"no header, unknown extension: an ordinary file", u"/l/list.txt"_qs, "abc *f", false, lsNotAList, {}},
      {"forced: the selection in force", u"/l/list.txt"_qs, "abc *f", true, lsInForce, kInForce},
      {"a dot in a folder name is no extension", u"/l/x.md5/list"_qs, "", false, lsNotAList, {}},
      {"SHA512SUMS names SHA-512", u"/l/SHA512SUMS"_qs, "abc  f", false, lsExtension, {alSha512, enHex}},
      {"SUMS names in any case, also with .txt", u"/l/md5sums.TXT"_qs, "abc  f", false, lsExtension, {alMd5, enHex}},
      {"B2SUMS is BLAKE2b-512", u"/l/B2SUMS"_qs, "", false, lsExtension, {alBlake2b512, enHex}},
      {"B3SUMS is BLAKE3", u"/l/b3sums"_qs, "", false, lsExtension, {alBlake3, enHex}},
      {"a SUMS name only as the whole name", u"/l/old-SHA256SUMS"_qs, "", false, lsNotAList, {}},
      {"a SUMS folder name is not the file's", u"/l/SHA1SUMS/list"_qs, "", false, lsNotAList, {}},
      {"UTF-16 shows no header", u"/l/x.hash"_qs, QByteArray("\xFF\xFE;\0 \0M\0D\0" "5\0", 12), false, lsNotAList, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const TListDecision d = DecideListLoad(c.path, c.head, c.force, kInForce, kEnglish);
    EXPECT_EQ(d.Source, c.source);
    // Loads() must be true exactly for sources from lsHeader on, so the test relies on lsNotAList
    // ordering below lsHeader, and on lsExtension and lsInForce ordering at or above it.
    EXPECT_EQ(d.Loads(), c.source >= lsHeader);
    // A non-list's selection is left unchecked; its case gives an empty one.
    if (d.Loads()) {
      EXPECT_EQ(d.Selection.Algorithm, c.selection.Algorithm);
      EXPECT_EQ(d.Selection.Encoding, c.selection.Encoding);
    }
  }
}

// The Load List filter offers exactly names the reader takes as lists by their name.
TEST(ListDecision, EveryListNamePatternNamesAnAlgorithm) {
  const QStringList patterns = ListNamePatterns();
  for (const char16_t* expected : {u"*.md5", u"*.sha256", u"*.bk3", u"SHA512SUMS", u"B3SUMS.txt"})
    EXPECT_TRUE(patterns.contains(QString::fromUtf16(expected))) << QString::fromUtf16(expected).toStdString();
  // Each pattern's "*" becomes "list", so "*.md5" is tried as "/l/list.md5", and a whole name such
  // as "SHA512SUMS" is tried as itself.
  for (const QString& pattern : patterns) {
    QString name = pattern;
    name.replace(u'*', u"list"_qs);
    EXPECT_TRUE(AlgorithmFromListExtension(u"/l/"_qs + name)) << pattern.toStdString();
  }
}

TEST(ListDecision, DigestLengthsDecideAForcedList) {
  auto rowsWith = [](std::initializer_list<const char*> targets) {
    TFileList rows;
    for (const char* target : targets) rows.emplace_back(u"f"_qs, QString::fromLatin1(target));
    return rows;
  };
  // Hex digest lengths of 32, 40, 64, 128 and 8 characters; the 8-character one is the case of a
  // length no listed algorithm has.
  const QByteArray md5(32, 'a'), sha1(40, 'b'), sha256(64, 'c'), sha512(128, 'd'), crc(8, 'e');
  // The cases that keep this decision expect its algorithm, 26, unchanged.
  const TListDecision forced{lsInForce, {alSha256, enHex}};  // SHA-256
  struct Case {
    const char* why;
    TListDecision decision;
    TFileList rows;
    TListSource source;
    int algorithm;
  };
  // Only an lsInForce decision is refined, and only when all rows share one digest length that a
  // listed algorithm has and the algorithm in force does not fit. A header or a name stands even
  // against rows of another length, and an empty list keeps what was in force.
  const Case cases[] = {
      {"all SHA-512 lengths", forced, rowsWith({sha512, sha512}), lsDigestLength, 28},
      {"all MD5 lengths", forced, rowsWith({md5}), lsDigestLength, 22},
      {"all SHA-1 lengths under a Base64 selection", {lsInForce, {alCrc32, enBase64}}, rowsWith({sha1}), lsDigestLength, 24},
      {"one line fits the algorithm in force", forced, rowsWith({sha512, sha256}), lsInForce, 26},
      {"two lengths: nothing to choose", forced, rowsWith({sha512, md5}), lsInForce, 26},
      {"a length no listed algorithm has", forced, rowsWith({crc, crc}), lsInForce, 26},
      {"every line fits the algorithm in force", forced, rowsWith({sha256}), lsInForce, 26},
      {"an empty list", forced, rowsWith({}), lsInForce, 26},
      {"the header stands", {lsHeader, {alSha256, enHex}}, rowsWith({md5}), lsHeader, 26},
      {"the name stands", {lsExtension, {alSha256, enHex}}, rowsWith({md5}), lsExtension, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const TListDecision d = RefinedByDigestLengths(c.decision, c.rows);
    EXPECT_EQ(d.Source, c.source);
    EXPECT_EQ(d.Selection.Algorithm, c.algorithm);
    // Refining never turns a loading decision into a non-list, not even for an empty list.
    EXPECT_TRUE(d.Loads());
    // A choice made from digest lengths reads its digests as hex, even where the selection in
    // force was Base64.
    if (c.source == lsDigestLength) {
      EXPECT_EQ(d.Selection.Encoding, enHex);
    }
  }
}

}  // namespace
}  // namespace velk

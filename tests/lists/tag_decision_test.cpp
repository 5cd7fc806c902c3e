/*
 * Tests how a list's source and digest selection are chosen. DecideListLoad looks only at a file's
 * name and the first bytes of its head. DecidedByTags then takes an earlier decision with the
 * parsed rows, lets each row's algorithm tag vote, and strips the tag from every row whose tag
 * agrees with the result. The second test checks both the decision it returns and each row's
 * target afterwards.
 */
#include <gtest/gtest.h>

#include "core/algorithm_catalogue.h"
#include "lists/tag_decision.h"

namespace velk {
namespace {

// CRC32 in base64 matches none of the tagged algorithms in the cases, so a result equal to it
// shows that no tag chose.
constexpr TDigestChoice kInForce{alCrc32, enBase64};
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

TEST(TagDecision, ATaggedOrSignedHeadMakesAnyFileAList) {
  struct Case {
    const char* why;
    QByteArray head;
    bool force;
    TListSource source;
  };
  const Case cases[] = {
      {"a tagged first line", "SHA256 (debian-12.iso) = 0a1b", false, lsTags},
      {"cut inside the name", "SHA512 (a-very-long-file-name-th", false, lsTags},
      {"escaped, with rhash's padding", "\\MD5   (a\\nb) = 0a", false, lsTags},
      {"clear-signed", "-----BEGIN PGP SIGNED MESSAGE-----\nHash", false, lsTags},
      {"tagged wins over the selection in force", "SHA1 (f) = 0a", true, lsTags},
      {"an unknown tag", "GOST94 (f) = 0a", false, lsNotAList},
      {"no parenthesis after the tag", "SHA256 f = 0a", false, lsNotAList},
      {"a GNU line", "0a1b  (f) = x", false, lsNotAList},
      {"only the first line counts", "x\nSHA256 (f) = 0a", false, lsNotAList},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The name CHECKSUM has no list extension, so only the head can make the file a list; the
    // check after the loop shows that a .md5 name still gives lsExtension even with a tagged head.
    const TListDecision d = DecideListLoad(u"/l/CHECKSUM"_qs, c.head, c.force, kInForce, kEnglish);
    EXPECT_EQ(d.Source, c.source);
  }
  // The header and the name still come first.
  EXPECT_EQ(DecideListLoad(u"/l/x.md5"_qs, "SHA256 (f) = 0a", false, kInForce, kEnglish).Source, lsExtension);
}

// Every row is built from the same "f" and one target, so rows differ only in their targets.
TFileList Rows(std::initializer_list<QString> targets) {
  TFileList rows;
  for (const QString& target : targets) rows.emplace_back(u"f"_qs, target);
  return rows;
}

TEST(TagDecision, MostTagsChooseAndTheOthersStayForeign) {
  const TAlgorithm sha256 = alSha256, sha512 = alSha512, md5 = alMd5;
  struct Case {
    const char* why;
    TListDecision decision;
    TFileList rows;
    TListSource source;
    TDigestChoice selection;
    QStringList targets;
  };
  // In the first case SHA256 and SHA-256 make two votes against one for SHA512, so their rows
  // become "0a" and "0b" while "SHA512 0c" keeps its foreign tag; with lsHeader the header's
  // SHA512 stands, and only the SHA512 row loses its tag.
  const Case cases[] = {
      {"the tag most lines carry; spellings of one algorithm count together", {lsInForce, kInForce},
       Rows({u"SHA512 0c"_qs, u"SHA256 0a"_qs, u"SHA-256 0b"_qs}), lsTags, {sha256, enHex},
       {u"SHA512 0c"_qs, u"0a"_qs, u"0b"_qs}},
      {"a tie goes to the earliest", {lsTags, kInForce}, Rows({u"MD5 0a"_qs, u"SHA512 0b"_qs}), lsTags,
       {md5, enHex}, {u"0a"_qs, u"SHA512 0b"_qs}},
      {"untagged lines do not vote", {lsInForce, kInForce}, Rows({u"0a"_qs, u"0b"_qs, u"SHA512 0c"_qs}), lsTags,
       {sha512, enHex}, {u"0a"_qs, u"0b"_qs, u"0c"_qs}},
      {"no tags: the selection in force", {lsTags, kInForce}, Rows({u"0a"_qs}), lsInForce, kInForce, {u"0a"_qs}},
      {"the header decides; other tags stay foreign", {lsHeader, {sha512, enBase64}},
       Rows({u"SHA256 0a"_qs, u"SHA256 0b"_qs, u"SHA512 0c"_qs}), lsHeader, {sha512, enBase64},
       {u"SHA256 0a"_qs, u"SHA256 0b"_qs, u"0c"_qs}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The rows are copied because DecidedByTags rewrites targets in place and the case is const.
    TFileList rows = c.rows;
    // An lsHeader decision keeps its own selection; an lsInForce or lsTags one becomes lsTags with
    // the winning algorithm in hex, or lsInForce with kInForce when no row carries a tag.
    const TListDecision d = DecidedByTags(c.decision, rows);
    EXPECT_EQ(d.Source, c.source);
    EXPECT_EQ(d.Selection.Algorithm, c.selection.Algorithm);
    EXPECT_EQ(d.Selection.Encoding, c.selection.Encoding);
    QStringList targets;
    for (const TFileEntry& row : rows) targets.append(row.Target);
    EXPECT_EQ(targets, c.targets);
  }
}

}  // namespace
}  // namespace velk

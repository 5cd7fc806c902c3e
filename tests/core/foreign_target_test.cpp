/*
 * Checks the helpers for targets tagged with an algorithm name. A target is built from a tag and a
 * digest, split back apart, and resolved by RowDigestOf. The result is a TRowDigest of algorithm,
 * byte count, little-endian flag and encoding, or nothing for tags it cannot resolve. Other tests
 * check which digest texts count as tagged, the tag written for an algorithm and length, and the
 * caption shown for a resolved digest. The last test reads written tags back, so writing and
 * reading must agree.
 */
#include <gtest/gtest.h>

#include "core/foreign_target.h"

namespace velk {
namespace {

TEST(ForeignTarget, TagAndDigestApart) {
  const QString target = ForeignTarget(u"SHA512", u"0a");
  EXPECT_EQ(ForeignTargetTag(target), u"SHA512");
  EXPECT_EQ(TargetDigest(target), u"0a");
  // An untagged text has an empty tag and is its own digest.
  EXPECT_TRUE(ForeignTargetTag(u"0a").isEmpty());
  EXPECT_EQ(TargetDigest(u"0a"), u"0a");
  // A bare digest cell resolves to nothing; a tagged target resolves to a row digest.
  EXPECT_FALSE(RowDigestOfCell(TDigestCell::OfText(u"0a")));
  EXPECT_TRUE(RowDigestOfCell(TDigestCell(target)));
}

// Each tag with the digest its line gives: what the row is hashed with and how its digest is
// written. The digests are of "abc".
TEST(ForeignTarget, EachTagResolvesWithItsDigest) {
  // Its first 30 digits give a Hex digest too short for MD5.
  const QString md5 = u"900150983cd24fb0d6963f7d28e17f72"_qs;
  struct Case {
    const char* why;
    const char16_t* tag;
    QString digest;
    std::optional<TRowDigest> expected;
  };
  // The result depends on both tag and digest text. The text's form picks the encoding, with Hex
  // when it is no padded Base64 or Base32. A bare SHAKE tag picks its entry by the digest's
  // length: 32 Hex digits are 16 bytes and alShake128_128, 64 are alShake128_256. A BLAKE2b-N tag
  // gives N bits, so BLAKE2b-96 is 96 / 8 = 12 bytes, or 24 Hex digits, hashed with alBlake2b512.
  const Case cases[] = {
      {"a catalogue name", u"sha-256", QString(64, u'a'), TRowDigest{alSha256, 32, false, enHex}},
      {"newer cksum -a sha2", u"SHA2-384", QString(96, u'a'), TRowDigest{alSha384, 48, false, enHex}},
      {"openssl's SHA-512/256", u"SHA2-512/256", QString(64, u'a'), TRowDigest{alSha512_256, 32, false, enHex}},
      {"openssl's BLAKE2b", u"BLAKE2B-512", QString(128, u'a'), TRowDigest{alBlake2b512, 64, false, enHex}},
      {"openssl 1.1's BLAKE2s", u"BLAKE2s256", QString(64, u'a'), TRowDigest{alBlake2s256, 32, false, enHex}},
      {"RIPEMD160 without its hyphen", u"RIPEMD160", QString(40, u'a'), TRowDigest{alRipemd160, 20, false, enHex}},
      {"cksum --base64, padded", u"MD5", u"kAFQmDzST7DWlj99KOF/cg=="_qs, TRowDigest{alMd5, 16, false, enBase64}},
      {"Base64 without its padding is no Base64: read as Hex, so it FAILs", u"MD5", u"kAFQmDzST7DWlj99KOF/cg"_qs,
       TRowDigest{alMd5, 16, false, enHex}},
      {"Hex of the wrong length stays Hex", u"MD5", md5.first(30), TRowDigest{alMd5, 16, false, enHex}},
      {"VELK's Base32 of a tagged row", u"MD5", u"SAAVBGB42JH3BVUWH56SRYL7OI"_qs, TRowDigest{alMd5, 16, false, enBase32}},
      {"xxhsum --little-endian", u"XXH64_LE", u"990977adf52cbc44"_qs, TRowDigest{alXxh64, 8, true, enHex}},
      {"XXH128_LE", u"XXH128_LE", QString(32, u'a'), TRowDigest{alXxh3_128, 16, true, enHex}},
      {"b2sum -l 96", u"BLAKE2b-96", QString(24, u'a'), TRowDigest{alBlake2b512, 12, false, enHex}},
      {"b2sum -l 8, the shortest", u"BLAKE2b-8", u"6b"_qs, TRowDigest{alBlake2b512, 1, false, enHex}},
      {"a catalogue length keeps its entry", u"BLAKE2b-256", QString(64, u'a'), TRowDigest{alBlake2b256, 32, false, enHex}},
      {"SHAKE-128 of openssl's default 16 bytes", u"SHAKE-128", QString(32, u'a'),
       TRowDigest{alShake128_128, 16, false, enHex}},
      {"SHAKE-128 of 32 bytes", u"SHAKE-128", QString(64, u'a'), TRowDigest{alShake128_256, 32, false, enHex}},
      {"SHAKE-256 of a length no entry has: its default, so it FAILs", u"SHAKE-256", QString(10, u'a'),
       TRowDigest{alShake256_256, 32, false, enHex}},
      {"BLAKE2b-N of no b2sum length", u"BLAKE2b-12", QString(3, u'a'), std::nullopt},
      {"BLAKE2b-N past 512", u"BLAKE2b-520", QString(130, u'a'), std::nullopt},
      {"BLAKE2b-N with a sign", u"BLAKE2b-+96", QString(24, u'a'), std::nullopt},
      {"a content measure", u"LZ4", u"0a"_qs, std::nullopt},
      {"a tag of no algorithm VELK has", u"GOST12-256", QString(64, u'a'), std::nullopt},
  };
  // The whole optional is compared, so a case expecting nothing also fails if any digest is
  // resolved.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::optional<TRowDigest> got = RowDigestOf(QStringView(c.tag), c.digest);
    EXPECT_EQ(got, c.expected);
  }
}

TEST(ForeignTarget, TaggedDigestsInTheirTagsEncodings) {
  // A Hex text counts as tagged at any length, so the row is kept. A Base64 text needs the padded
  // length of the tag's digest: 24 characters with "==" for MD5's 16 bytes. One "=" fails, and so
  // does a tag whose digest has another length.
  EXPECT_TRUE(IsTaggedDigest(u"MD5", u"0123abcdef"));  // too short: a row, and its file FAILs
  EXPECT_TRUE(IsTaggedDigest(u"MD5", u"kAFQmDzST7DWlj99KOF/cg=="));
  EXPECT_FALSE(IsTaggedDigest(u"MD5", u"kAFQmDzST7DWlj99KOF/cg="));
  EXPECT_FALSE(IsTaggedDigest(u"SHA256", u"kAFQmDzST7DWlj99KOF/cg=="));  // MD5's length, not SHA-256's
  EXPECT_FALSE(IsTaggedDigest(u"MD5", u"$prompt"));
}

TEST(ForeignTarget, TagsWrittenAndCaptionsShown) {
  // The bare tag is written at the algorithm's full length; a shorter BLAKE2b adds its bit length,
  // 12 bytes × 8 = 96.
  EXPECT_EQ(ListTagFor(alXxh32, 4), u"XXH32");
  EXPECT_EQ(ListTagFor(alBlake2b512, 64), u"BLAKE2b");
  EXPECT_EQ(ListTagFor(alBlake2b512, 12), u"BLAKE2b-96");
  EXPECT_EQ(ListTagFor(alTiger, 24), u"Tiger");
  // Each reads back as what it was written for.
  for (const auto& [algorithm, bytes] : {std::pair{alXxh3_128, 16}, {alBlake2b512, 12}, {alBlake2b256, 32}}) {
    // 2 × bytes Hex digits is that byte count's Hex length, so BLAKE2b-96 with 24 digits must read
    // back as alBlake2b512 and 12 bytes.
    const std::optional<TRowDigest> back = RowDigestOf(ListTagFor(algorithm, bytes), QString(2 * bytes, u'a'));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Algorithm, algorithm);
    EXPECT_EQ(back->Bytes, bytes);
  }
  // Captions add the bit length of a shortened BLAKE2b, "(little-endian)" when that flag is set,
  // and the encoding's name when it is not Hex.
  EXPECT_EQ(RowDigestCaption({alBlake2b512, 12, false, enHex}), u"BLAKE2b-96");
  EXPECT_EQ(RowDigestCaption({alXxh64, 8, true, enHex}), u"xxHash-64 (little-endian)");
  EXPECT_EQ(RowDigestCaption({alMd5, 16, false, enBase64}), u"MD5 (Base64)");
}

}  // namespace
}  // namespace velk

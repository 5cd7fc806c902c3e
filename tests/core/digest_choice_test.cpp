/*
 * Checks TDigestChoice, which pairs a digest algorithm with an encoding and, optionally, a
 * lower-case flag. From that pair it derives its flags, its caption and the list file type it is
 * saved under. Static assertions fix the constructor's argument types at compile time. The tests
 * then check the flags, the captions, the full set of list types over every algorithm and encoding
 * pair, and when a digest is written in lower case.
 */
#include <gtest/gtest.h>

#include <set>
#include <type_traits>
#include <utility>

#include "core/digest_choice.h"

namespace velk {
namespace {

// The algorithm and the encoding are told apart by their types: swapped, or given as bare
// numbers, they do not make a choice.
static_assert(std::is_constructible_v<TDigestChoice, TAlgorithm, TEncoding>);
// Only the algorithm-then-encoding order is accepted, so arguments given the wrong way round fail
// to compile instead of picking another choice.
static_assert(!std::is_constructible_v<TDigestChoice, TEncoding, TAlgorithm>);
static_assert(!std::is_constructible_v<TDigestChoice, int, int>);
static_assert(!std::is_constructible_v<TDigestChoice, TAlgorithm, int>);

TEST(DigestChoice, FlagsFollowAlgorithmAndEncoding) {
  EXPECT_TRUE((TDigestChoice{alSha256, enHex}.CaseApplies()));
  EXPECT_TRUE((TDigestChoice{alSha256, enBase32}.CaseApplies()));
  EXPECT_FALSE((TDigestChoice{alSha256, enBase64}.CaseApplies()));
  EXPECT_FALSE((TDigestChoice{alEntropy, enHex}.CaseApplies()));  // a measure
  // Lookup applies only to the MD5 and Hex pair among these; Base32 or another algorithm turns it
  // off.
  EXPECT_TRUE((TDigestChoice{alMd5, enHex}.LookupApplies()));
  EXPECT_FALSE((TDigestChoice{alMd5, enBase32}.LookupApplies()));
  EXPECT_FALSE((TDigestChoice{alSha224, enHex}.LookupApplies()));
  // Built from an algorithm alone: whether duplicates apply depends on that algorithm here, CRC-16
  // not, CRC-32 yes, Zstd not.
  EXPECT_FALSE(TDigestChoice{alCrc16}.DuplicatesApply());
  EXPECT_TRUE(TDigestChoice{alCrc32}.DuplicatesApply());
  EXPECT_FALSE(TDigestChoice{alZstd}.DuplicatesApply());
}

TEST(DigestChoice, Captions) {
  EXPECT_EQ((TDigestChoice{alSha256, enHex}.Caption()), u"SHA-256"_qs);
  EXPECT_EQ((TDigestChoice{alSha256, enBase64}.Caption()), u"SHA-256 (Base64)"_qs);
  EXPECT_EQ((TDigestChoice{alCrc32, enBase32}.Caption()), u"CRC-32 (Base32)"_qs);
  EXPECT_EQ((TDigestChoice{alEntropy, enBase64url}.Caption()), u"Entropy"_qs);  // no encoding applies to a measure
}

// Inserting every pair's label and extension into a set drops repeats, so comparing with the
// expected set checks that each of the twelve types arises and that no other does.
TEST(DigestChoice, ExactlyTwelveListFileTypes) {
  using TType = std::pair<std::string_view, std::string_view>;
  const auto typeOf = [](TAlgorithm algorithm, TEncoding encoding) {
    const TListFileType type = TDigestChoice{algorithm, encoding}.ListType();
    return TType{type.Label, type.Extension};
  };
  std::set<TType> types;
  for (int a = 0; a < kAlgorithmCount; ++a)
    for (int e = 0; e < kEncodingCount; ++e) types.insert(typeOf(TAlgorithm(a), TEncoding(e)));
  const std::set<TType> expected = {
      {"BLAKE3", ".blake3"}, {"MD5", ".md5"},       {"SHA1", ".sha1"},     {"SHA224", ".sha224"},
      {"SHA256", ".sha256"}, {"SHA384", ".sha384"}, {"SHA512", ".sha512"}, {"SHA3", ".sha3"},
      {"XXH32", ".xxh32"},   {"XXH64", ".xxh64"},   {"XXH3", ".xxh3"},     {"HASH", ".hash"},
  };
  EXPECT_EQ(types, expected);
  // Several algorithms fold into one type: SHA3-384 into SHA3, XXH3-128 into XXH3, and any non-Hex
  // encoding, as with Base64 SHA-256, into HASH.
  EXPECT_EQ(typeOf(alSha3_384, enHex), TType("SHA3", ".sha3"));
  EXPECT_EQ(typeOf(alSha256, enBase64), TType("HASH", ".hash"));
  EXPECT_EQ(typeOf(alXxh3_128, enHex), TType("XXH3", ".xxh3"));
}

// Lowering needs the flag set and an encoding where letter case applies (Hex or Base32), and a
// digest rather than a measure.
TEST(DigestChoice, LowersOnlyWhereLetterCaseApplies) {
  EXPECT_TRUE((TDigestChoice{alSha256, enBase32, true}.LowersDigest()));
  EXPECT_FALSE((TDigestChoice{alSha256, enHex, false}.LowersDigest()));
  EXPECT_FALSE((TDigestChoice{alSha256, enBase64, true}.LowersDigest()));  // case tells Base64 digits apart
  EXPECT_FALSE((TDigestChoice{alEntropy, enHex, true}.LowersDigest()));
}

}  // namespace
}  // namespace velk

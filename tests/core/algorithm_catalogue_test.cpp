#include <gtest/gtest.h>

#include <set>

#include "core/algorithm_catalogue.h"

namespace velk {
namespace {

TEST(AlgorithmCatalogue, NamesAreUniqueAndFoundInAnyCase) {
  std::set<std::string_view> names;
  for (int i = 0; i < kAlgorithmCount; ++i) {
    const auto& info = AlgorithmInfo(i);
    EXPECT_TRUE(names.insert(info.Name).second) << info.Name;
    const QString name = QString::fromLatin1(info.Name.data(), qsizetype(info.Name.size()));
    EXPECT_EQ(FindAlgorithmByName(name.toLower()), i);
    EXPECT_EQ(IsMeasure(i), info.Bytes == 0);
  }
  EXPECT_EQ(AlgorithmInfo(kDefaultAlgorithm).Name, "SHA-256");
  EXPECT_EQ(FindAlgorithmByName(u"SHA256"), -1);
}

TEST(AlgorithmCatalogue, FlagsFollowAlgorithmAndEncoding) {
  EXPECT_TRUE(CaseApplies(26, enHex));
  EXPECT_TRUE(CaseApplies(26, enBase32));
  EXPECT_FALSE(CaseApplies(26, enBase64));
  EXPECT_FALSE(CaseApplies(50, enHex));  // a measure
  EXPECT_TRUE(LookupApplies(22, enHex));
  EXPECT_FALSE(LookupApplies(22, enBase32));
  EXPECT_FALSE(LookupApplies(25, enHex));
  EXPECT_FALSE(DuplicatesApply(kCrc16));
  EXPECT_TRUE(DuplicatesApply(13));
  EXPECT_FALSE(DuplicatesApply(52));
}

TEST(AlgorithmCatalogue, DigestCaptions) {
  EXPECT_EQ(DigestCaption(26, enHex), u"SHA-256"_qs);
  EXPECT_EQ(DigestCaption(26, enBase64), u"SHA-256 (Base64)"_qs);
  EXPECT_EQ(DigestCaption(13, enBase32), u"CRC-32 (Base32)"_qs);
  EXPECT_EQ(DigestCaption(50, enBase64url), u"Entropy"_qs);  // no encoding applies to a measure
}

TEST(AlgorithmCatalogue, ExactlyTwelveSaveFilters) {
  std::set<QString> filters;
  for (int a = 0; a < kAlgorithmCount; ++a)
    for (int e = 0; e < kEncodingCount; ++e) filters.insert(SaveFilter(a, e));
  const std::set<QString> expected = {
      u"BLAKE3|*.blake3|CSV|*.csv"_qs, u"MD5|*.md5|CSV|*.csv"_qs,       u"SHA1|*.sha1|CSV|*.csv"_qs,
      u"SHA224|*.sha224|CSV|*.csv"_qs, u"SHA256|*.sha256|CSV|*.csv"_qs, u"SHA384|*.sha384|CSV|*.csv"_qs,
      u"SHA512|*.sha512|CSV|*.csv"_qs, u"SHA3|*.sha3|CSV|*.csv"_qs,     u"XXH32|*.xxh32|CSV|*.csv"_qs,
      u"XXH64|*.xxh64|CSV|*.csv"_qs,   u"XXH3|*.xxh3|CSV|*.csv"_qs,     u"HASH|*.hash|CSV|*.csv"_qs,
  };
  EXPECT_EQ(filters, expected);
  EXPECT_EQ(SaveFilter(33, enHex), u"SHA3|*.sha3|CSV|*.csv"_qs);  // SHA3-384
  EXPECT_EQ(SaveFilter(26, enBase64), u"HASH|*.hash|CSV|*.csv"_qs);
  EXPECT_EQ(ListFileType(49, enHex).Extension, ".xxh3");
}

TEST(AlgorithmCatalogue, ListExtensions) {
  const std::pair<const char16_t*, int> cases[] = {
      {u".blake3", 11}, {u".BK3", 11},   {u".md5", 22},    {u".sha1", 24},  {u".Sha", 24},
      {u".sha224", 25}, {u".sha256", 26}, {u".sha384", 27}, {u".sha512", 28}, {u".sha3", 32},
      {u".xxh32", 46},  {u".xxh64", 47},  {u".XXH3", 48},   {u".hash", -1},  {u".sha3-256", -1},
      {u"sha256", -1},  {u"", -1},        {u".b3", -1},
  };
  for (const auto& [extension, algorithm] : cases)
    EXPECT_EQ(AlgorithmForListExtension(QStringView(extension)), algorithm) << QString::fromUtf16(extension).toStdString();
}

TEST(AlgorithmCatalogue, EncodingNames) {
  EXPECT_EQ(EncodingName(enBase64url), "Base64url");
  EXPECT_EQ(EncodingName(7), "Hex");
  EXPECT_EQ(FindEncodingByName(u"BASE32"), enBase32);
  EXPECT_EQ(FindEncodingByName(u"base58"), -1);
}

}  // namespace
}  // namespace velk

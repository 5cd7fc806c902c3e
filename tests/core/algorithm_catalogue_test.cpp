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
  EXPECT_TRUE(CaseApplies(alSha256, enHex));
  EXPECT_TRUE(CaseApplies(alSha256, enBase32));
  EXPECT_FALSE(CaseApplies(alSha256, enBase64));
  EXPECT_FALSE(CaseApplies(alEntropy, enHex));  // a measure
  EXPECT_TRUE(LookupApplies(alMd5, enHex));
  EXPECT_FALSE(LookupApplies(alMd5, enBase32));
  EXPECT_FALSE(LookupApplies(alSha224, enHex));
  EXPECT_FALSE(DuplicatesApply(alCrc16));
  EXPECT_TRUE(DuplicatesApply(alCrc32));
  EXPECT_FALSE(DuplicatesApply(alZstd));
}

TEST(AlgorithmCatalogue, DigestCaptions) {
  EXPECT_EQ(DigestCaption(alSha256, enHex), u"SHA-256"_qs);
  EXPECT_EQ(DigestCaption(alSha256, enBase64), u"SHA-256 (Base64)"_qs);
  EXPECT_EQ(DigestCaption(alCrc32, enBase32), u"CRC-32 (Base32)"_qs);
  EXPECT_EQ(DigestCaption(alEntropy, enBase64url), u"Entropy"_qs);  // no encoding applies to a measure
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
  EXPECT_EQ(SaveFilter(alSha3_384, enHex), u"SHA3|*.sha3|CSV|*.csv"_qs);
  EXPECT_EQ(SaveFilter(alSha256, enBase64), u"HASH|*.hash|CSV|*.csv"_qs);
  EXPECT_EQ(ListFileType(alXxh3_128, enHex).Extension, ".xxh3");
}

TEST(AlgorithmCatalogue, ListExtensions) {
  const std::pair<const char16_t*, int> cases[] = {
      {u".blake3", alBlake3},    {u".BK3", alBlake3},       {u".md5", alMd5},          {u".sha1", alSha1},
      {u".Sha", alSha1},         {u".sha224", alSha224},    {u".sha256", alSha256},    {u".sha384", alSha384},
      {u".sha512", alSha512},    {u".sha3", alSha3_256},    {u".xxh32", alXxh32},      {u".xxh64", alXxh64},
      {u".XXH3", alXxh3_64},     {u".hash", -1},            {u".sha3-256", -1},        {u"sha256", -1},
      {u"", -1},                 {u".b3", -1},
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

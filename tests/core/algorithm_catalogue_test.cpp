#include <gtest/gtest.h>

#include <set>
#include <utility>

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

TEST(AlgorithmCatalogue, ExactlyTwelveListFileTypes) {
  using TType = std::pair<std::string_view, std::string_view>;
  const auto typeOf = [](int algorithm, int encoding) {
    const TListFileType type = ListFileType(algorithm, encoding);
    return TType{type.Label, type.Extension};
  };
  std::set<TType> types;
  for (int a = 0; a < kAlgorithmCount; ++a)
    for (int e = 0; e < kEncodingCount; ++e) types.insert(typeOf(a, e));
  const std::set<TType> expected = {
      {"BLAKE3", ".blake3"}, {"MD5", ".md5"},       {"SHA1", ".sha1"},     {"SHA224", ".sha224"},
      {"SHA256", ".sha256"}, {"SHA384", ".sha384"}, {"SHA512", ".sha512"}, {"SHA3", ".sha3"},
      {"XXH32", ".xxh32"},   {"XXH64", ".xxh64"},   {"XXH3", ".xxh3"},     {"HASH", ".hash"},
  };
  EXPECT_EQ(types, expected);
  EXPECT_EQ(typeOf(alSha3_384, enHex), TType("SHA3", ".sha3"));
  EXPECT_EQ(typeOf(alSha256, enBase64), TType("HASH", ".hash"));
  EXPECT_EQ(typeOf(alXxh3_128, enHex), TType("XXH3", ".xxh3"));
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

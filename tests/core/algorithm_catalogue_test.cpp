/*
 * Checks the algorithm catalogue's lookups against each other. Every entry's name is unique and is
 * found again in lower case, and an entry with no digest bytes is a measure. Hex lengths and list
 * extensions map back to entries in catalogue order.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "core/algorithm_catalogue.h"

namespace velk {
namespace {

TEST(AlgorithmCatalogue, NamesAreUniqueAndFoundInAnyCase) {
  std::set<std::string_view> names;
  // Each index from 0 below kAlgorithmCount is a TAlgorithm. The set catches a name given twice,
  // and the lower-cased name must find the same index again.
  for (int i = 0; i < kAlgorithmCount; ++i) {
    const auto& info = AlgorithmInfo(i);
    EXPECT_TRUE(names.insert(info.Name).second) << info.Name;
    const QString name = QString::fromLatin1(info.Name.data(), qsizetype(info.Name.size()));
    EXPECT_EQ(FindAlgorithmByName(name.toLower()), TAlgorithm(i));
    EXPECT_EQ(IsMeasure(i), info.Bytes == 0);
  }
  EXPECT_EQ(AlgorithmInfo(kDefaultAlgorithm).Name, "SHA-256");
  // A name must match with its hyphen: "SHA256" finds nothing, though "SHA-256" is the default's
  // name.
  EXPECT_EQ(FindAlgorithmByName(u"SHA256"), std::nullopt);
}

TEST(AlgorithmCatalogue, AlgorithmsOfAHexLengthInTheCatalogueOrderWithoutMeasures) {
  // Eight hex digits are four bytes, so every four-byte algorithm comes back, in the catalogue's
  // order.
  EXPECT_EQ(AlgorithmsOfHexLength(8), (std::vector<TAlgorithm>{alAdler32, alCrc32, alCrc32c, alXxh32}));
  EXPECT_EQ(AlgorithmsOfHexLength(4), std::vector<TAlgorithm>{alCrc16});
  // Odd, negative and very large lengths give an empty list rather than failing.
  for (const qsizetype length : {qsizetype(0), qsizetype(7), qsizetype(-2), qsizetype(1 << 20)})
    EXPECT_TRUE(AlgorithmsOfHexLength(length).empty()) << length;  // 0: the measures have no bytes
}

TEST(AlgorithmCatalogue, ListExtensions) {
  const std::pair<const char16_t*, int> cases[] = {
      {u".blake3", alBlake3},    {u".BK3", alBlake3},       {u".md5", alMd5},          {u".sha1", alSha1},
      {u".Sha", alSha1},         {u".sha224", alSha224},    {u".sha256", alSha256},    {u".sha384", alSha384},
      {u".sha512", alSha512},    {u".sha3", alSha3_256},    {u".xxh32", alXxh32},      {u".xxh64", alXxh64},
      {u".XXH3", alXxh3_64},     {u".hash", -1},            {u".sha3-256", -1},        {u"sha256", -1},
      {u"", -1},                 {u".b3", -1},
  };
  // -1 stands for no algorithm, and value_or turns a nullopt into it. Extensions match in any case
  // (.BK3, .Sha, .XXH3) but need their dot, and .sha3 means SHA3-256.
  for (const auto& [extension, algorithm] : cases)
    EXPECT_EQ(AlgorithmForListExtension(QStringView(extension)).value_or(TAlgorithm(-1)), algorithm) << QString::fromUtf16(extension).toStdString();
}

TEST(AlgorithmCatalogue, EncodingNames) {
  EXPECT_EQ(EncodingName(enBase64url), "Base64url");
  EXPECT_EQ(EncodingName(TEncoding(7)), "Hex");
  // Encoding names are found in any case; a name the catalogue lacks gives nullopt.
  EXPECT_EQ(FindEncodingByName(u"BASE32"), enBase32);
  EXPECT_EQ(FindEncodingByName(u"base58"), std::nullopt);
}

}  // namespace
}  // namespace velk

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

TEST(AlgorithmCatalogue, EncodingNames) {
  EXPECT_EQ(EncodingName(enBase64url), "Base64url");
  EXPECT_EQ(EncodingName(7), "Hex");
  EXPECT_EQ(FindEncodingByName(u"BASE32"), enBase32);
  EXPECT_EQ(FindEncodingByName(u"base58"), -1);
}

}  // namespace
}  // namespace velk

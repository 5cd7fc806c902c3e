#include <gtest/gtest.h>

#include "core/foreign_target.h"

namespace velk {
namespace {

TEST(ForeignTarget, TagAndDigestApart) {
  const QString target = ForeignTarget(u"SHA512", u"0a");
  EXPECT_EQ(ForeignTargetTag(target), u"SHA512");
  EXPECT_EQ(TargetDigest(target), u"0a");
  EXPECT_TRUE(ForeignTargetTag(u"0a").isEmpty());
  EXPECT_EQ(TargetDigest(u"0a"), u"0a");
  EXPECT_EQ(AnotherAlgorithmText(u"SHA512"), u"Another algorithm: SHA512");
}

}  // namespace
}  // namespace velk

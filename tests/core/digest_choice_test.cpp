#include <gtest/gtest.h>

#include <type_traits>

#include "core/digest_choice.h"

namespace velk {
namespace {

// The algorithm and the encoding are told apart by their types: swapped, or given as bare
// numbers, they do not make a choice.
static_assert(std::is_constructible_v<TDigestChoice, TAlgorithm, TEncoding>);
static_assert(!std::is_constructible_v<TDigestChoice, TEncoding, TAlgorithm>);
static_assert(!std::is_constructible_v<TDigestChoice, int, int>);
static_assert(!std::is_constructible_v<TDigestChoice, TAlgorithm, int>);

TEST(DigestChoice, LowersOnlyWhereLetterCaseApplies) {
  EXPECT_TRUE((TDigestChoice{alSha256, enBase32, true}.LowersDigest()));
  EXPECT_FALSE((TDigestChoice{alSha256, enHex, false}.LowersDigest()));
  EXPECT_FALSE((TDigestChoice{alSha256, enBase64, true}.LowersDigest()));  // case tells Base64 digits apart
  EXPECT_FALSE((TDigestChoice{alEntropy, enHex, true}.LowersDigest()));
}

}  // namespace
}  // namespace velk

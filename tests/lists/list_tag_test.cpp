/*
 * Checks that AlgorithmForListTag turns each tag spelling in the table into the same algorithm
 * FindAlgorithmByName gives for the catalogue name beside it, and that tags outside the table give
 * no algorithm.
 */
#include <gtest/gtest.h>

#include "core/algorithm_catalogue.h"
#include "lists/list_tag.h"

namespace velk {
namespace {

TEST(ListTag, EverySpellingTheToolsWrite) {
  // Bare "BLAKE2b" and "BLAKE2s" stand for their 512- and 256-bit forms, and a tag in other case,
  // as "BLAKE2S" or "sha256", is still known.
  const std::pair<const char*, const char*> cases[] = {
      {"MD4", "MD4"},          {"MD5", "MD5"},          {"SHA1", "SHA-1"},         {"SHA224", "SHA-224"},
      {"SHA256", "SHA-256"},   {"SHA384", "SHA-384"},   {"SHA512", "SHA-512"},     {"SHA3-224", "SHA3-224"},
      {"SHA3-256", "SHA3-256"}, {"SHA3-384", "SHA3-384"}, {"SHA3-512", "SHA3-512"}, {"BLAKE2b", "BLAKE2b-512"},
      {"BLAKE2b-160", "BLAKE2b-160"}, {"BLAKE2b-256", "BLAKE2b-256"}, {"BLAKE2b-384", "BLAKE2b-384"},
      {"BLAKE2b-512", "BLAKE2b-512"}, {"BLAKE2s", "BLAKE2s-256"}, {"BLAKE2S", "BLAKE2s-256"},
      {"BLAKE3", "BLAKE3"},    {"CRC32", "CRC-32"},     {"CRC32C", "CRC-32C"},     {"RMD160", "RIPEMD-160"},
      {"RIPEMD-160", "RIPEMD-160"}, {"TIGER", "Tiger"}, {"WHIRLPOOL", "Whirlpool"}, {"XXH32", "xxHash-32"},
      {"XXH64", "xxHash-64"},  {"XXH3", "xxHash3-64"},  {"XXH128", "xxHash3-128"}, {"sha256", "SHA-256"},
  };
  for (const auto& [tag, algorithm] : cases) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(AlgorithmForListTag(QString::fromLatin1(tag)), FindAlgorithmByName(QString::fromLatin1(algorithm)));
  }
  // A prefix alone, a list file's own name, other tags and the empty string each give
  // std::nullopt.
  for (const char* unknown : {"SHA", "SHA256SUMS", "BTIH", "ED2K", "LZ4", ""})
    EXPECT_EQ(AlgorithmForListTag(QString::fromLatin1(unknown)), std::nullopt) << unknown;
}

}  // namespace
}  // namespace velk

#include "engine/libs/blake3_tree.h"

#include <blake3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/pattern.h"

namespace velk {
namespace {

std::string Hex(const uint8_t* bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 32; ++i) s += {digits[bytes[i] >> 4], digits[bytes[i] & 15]};
  return s;
}

std::string OneThread(const std::vector<uint8_t>& input) {
  blake3_hasher hasher;
  blake3_hasher_init(&hasher);
  blake3_hasher_update(&hasher, input.data(), input.size());
  uint8_t out[32];
  blake3_hasher_finalize(&hasher, out, 32);
  return Hex(out);
}

// How one part is fed: all at once, a chunk at a time, or in random runs of whole chunks.
enum class TFeed { Whole, ByChunk, Random };

std::string ByParts(const std::vector<uint8_t>& input, size_t partChunks, TFeed feed, std::mt19937_64& random) {
  const size_t partBytes = partChunks * kBlake3ChunkBytes;
  std::vector<TBlake3Cv> parts;
  for (size_t start = 0; start < input.size(); start += partBytes) {
    TBlake3PartHasher part(start / kBlake3ChunkBytes);
    const size_t end = std::min(input.size(), start + partBytes);
    for (size_t at = start; at < end;) {
      size_t n = end - at;
      if (feed == TFeed::ByChunk) n = kBlake3ChunkBytes;
      if (feed == TFeed::Random) n = (1 + random() % partChunks) * kBlake3ChunkBytes;
      n = std::min(n, end - at);
      part.Update(input.data() + at, n);
      at += n;
    }
    parts.push_back(part.Final());
  }
  uint8_t out[32];
  Blake3RootOfParts(parts, out);
  return Hex(out);
}

// Inputs of one byte short of, exactly, and one byte past every power-of-two chunk count up to
// 16 MiB, cut into parts of several sizes (each leaving at least two parts), give the
// one-thread hasher's digest however each part is fed.
TEST(Blake3Tree, PartsJoinToTheOneThreadDigestAtEveryChunkBoundary) {
  std::mt19937_64 random(26);
  const std::vector<uint8_t> pattern = test::CyclePattern(size_t(16 << 20) + 1);
  for (size_t chunks = 1; chunks <= 16384; chunks *= 2) {
    for (const size_t n : {chunks * kBlake3ChunkBytes - 1, chunks * kBlake3ChunkBytes, chunks * kBlake3ChunkBytes + 1}) {
      const std::vector<uint8_t> input(pattern.begin(), pattern.begin() + ptrdiff_t(n));
      const std::string expected = OneThread(input);
      for (const size_t partChunks : {size_t(1), size_t(2), size_t(8), size_t(1024), size_t(4096)}) {
        // At least two parts, and few enough that the small parts stay quick.
        if (n <= partChunks * kBlake3ChunkBytes || n / (partChunks * kBlake3ChunkBytes) > 2048) continue;
        for (const TFeed feed : {TFeed::Whole, TFeed::ByChunk, TFeed::Random}) {
          SCOPED_TRACE(testing::Message() << n << " bytes, parts of " << partChunks << " chunks, feed " << int(feed));
          EXPECT_EQ(ByParts(input, partChunks, feed, random), expected);
        }
      }
    }
  }
}

// Random contents and sizes that are no boundary of anything.
TEST(Blake3Tree, RandomLargeInputsJoinToTheOneThreadDigest) {
  std::mt19937_64 random(3);
  for (const size_t n : {size_t(5 << 20) + 777, size_t(9 << 20) + 12345, size_t(13 << 20) + 1023}) {
    const std::vector<uint8_t> input = test::RandomBytes(n, n);
    for (const size_t partChunks : {size_t(64), size_t(4096)}) {
      SCOPED_TRACE(testing::Message() << n << " bytes, parts of " << partChunks << " chunks");
      EXPECT_EQ(ByParts(input, partChunks, TFeed::Random, random), OneThread(input));
    }
  }
}

}  // namespace
}  // namespace velk

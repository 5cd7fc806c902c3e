#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/measures/entropy.h"
#include "support/pattern.h"

namespace velk {
namespace {

constexpr size_t kReadBlock = 4194304;

double EntropyOf(TEntropyContext& ctx, const std::vector<uint8_t>& data, size_t block = kReadBlock) {
  ctx.Init();
  for (size_t pos = 0; pos < data.size(); pos += block)
    ctx.Update(data.data() + pos, std::min(block, data.size() - pos));
  return ctx.Bits();
}

// The definition with one histogram, summed in the same byte-value order.
double PlainEntropy(const std::vector<uint8_t>& data) {
  uint64_t counts[256] = {};
  for (uint8_t b : data) ++counts[b];
  double h = 0.0;
  for (uint64_t f : counts) {
    if (f == 0) continue;
    const double p = double(f) / double(data.size());
    h -= p * std::log2(p);
  }
  return h;
}

std::vector<uint8_t> Uniform(size_t rounds) {
  std::vector<uint8_t> v(256 * rounds);
  for (size_t i = 0; i < v.size(); ++i) v[i] = uint8_t(i);
  return v;
}

TEST(Entropy, ExactValuesAtTheEnds) {
  TEntropyContext ctx;  // reused for every row, as a worker reuses its own
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    double bits;
  };
  const Case cases[] = {
      {"empty file", {}, 0.0},
      {"one repeated byte over two read blocks", std::vector<uint8_t>(kReadBlock + 1, 0x41), 0.0},
      {"every byte value equally often over two read blocks", Uniform(kReadBlock / 256 + 1), 8.0},
      {"every byte value once", Uniform(1), 8.0},
      {"two values, one each", {7, 9}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EntropyOf(ctx, c.data), c.bits);
  }
}

TEST(Entropy, EveryByteCountsWhateverTheBlockSizes) {
  // Blocks whose lengths are not multiples of eight leave tails that go to the first
  // sub-histogram; the sum over all eight must equal a single histogram's.
  TEntropyContext ctx;
  const std::vector<uint8_t> skewed = [] {
    std::vector<uint8_t> v = test::RandomBytes(100003, 5);
    for (size_t i = 0; i < v.size(); i += 3) v[i] = 0;  // not uniform, so a lost byte shows
    return v;
  }();
  const double expected = PlainEntropy(skewed);
  for (size_t block : {size_t{1}, size_t{7}, size_t{8}, size_t{13}, size_t{4096}, kReadBlock}) {
    SCOPED_TRACE(block);
    EXPECT_EQ(EntropyOf(ctx, skewed, block), expected);
  }
  EXPECT_NEAR(EntropyOf(ctx, {1, 1, 1, 2}), 2.0 - 0.75 * std::log2(3.0), 1e-15);
}

}  // namespace
}  // namespace velk

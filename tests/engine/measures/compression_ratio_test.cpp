#include <gtest/gtest.h>
#include <lz4.h>
#include <zstd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/measures/lz4_ratio.h"
#include "engine/measures/zstd_ratio.h"
#include "support/pattern.h"

namespace velk {
namespace {

constexpr size_t kReadBlock = 4194304;

std::vector<uint8_t> LZ4Default(const uint8_t* p, size_t n) {
  std::vector<uint8_t> out(static_cast<size_t>(LZ4_compressBound(int(n))));
  const int c = LZ4_compress_default(reinterpret_cast<const char*>(p), reinterpret_cast<char*>(out.data()), int(n),
                                     int(out.size()));
  out.resize(size_t(c));
  return out;
}

std::vector<uint8_t> ZstdOneShot(const uint8_t* p, size_t n) {
  std::vector<uint8_t> out(ZSTD_compressBound(n));
  const size_t c = ZSTD_compress(out.data(), out.size(), p, n, 3);
  EXPECT_FALSE(ZSTD_isError(c));
  out.resize(c);
  return out;
}

template <class Context>
double PercentOf(Context& ctx, const std::vector<uint8_t>& data) {
  ctx.Init();
  for (size_t pos = 0; pos < data.size(); pos += kReadBlock)
    ctx.Update(data.data() + pos, std::min(kReadBlock, data.size() - pos));
  return ctx.Percent();
}

// Contexts are large; the tests share one of each, as a worker reuses its own for every file.
TLz4RatioContext& Lz4() {
  static TLz4RatioContext ctx;
  return ctx;
}
TZstdRatioContext& Zstd() {
  static TZstdRatioContext ctx;
  return ctx;
}

TEST(CompressionRatio, EmptyFileCountsTheFrameOverDivisorOne) {
  EXPECT_EQ(PercentOf(Lz4(), {}), 1500.0);
  EXPECT_EQ(PercentOf(Zstd(), {}), 1300.0);
}

TEST(CompressionRatio, BlocksAreCompressedExactlyAsTheOneShotCalls) {
  // The contexts keep their compression state between blocks; the bytes must still be those of
  // LZ4_compress_default and ZSTD_compress, whatever came before.
  const std::vector<std::vector<uint8_t>> blocks = {
      test::RandomBytes(kReadBlock, 1), test::CyclePattern(kReadBlock), std::vector<uint8_t>(1000, 0),
      {42}, test::CyclePattern(70000), test::RandomBytes(333, 2),
  };
  Lz4().Init();
  Zstd().Init();
  for (const auto& block : blocks) {
    SCOPED_TRACE(block.size());
    Lz4().Update(block.data(), block.size());
    Zstd().Update(block.data(), block.size());
    const auto lz4 = Lz4().LastBlock();
    const auto zstd = Zstd().LastBlock();
    EXPECT_EQ(std::vector<uint8_t>(lz4.begin(), lz4.end()), LZ4Default(block.data(), block.size()));
    EXPECT_EQ(std::vector<uint8_t>(zstd.begin(), zstd.end()), ZstdOneShot(block.data(), block.size()));
  }
}

TEST(CompressionRatio, EachReadBlockAddsItsOwnOverhead) {
  // 4,194,305 bytes are two blocks, 4 MiB and 1 byte, each compressed alone with 4 bytes added;
  // LZ4 counts a block that would grow at its raw size.
  const std::vector<uint8_t> data = test::CyclePattern(kReadBlock + 1);
  const double n = double(data.size());
  const std::vector<uint8_t> last(data.end() - 1, data.end());
  const double lz4 = 15.0 + double(LZ4Default(data.data(), kReadBlock).size()) + 4 + 1 + 4;
  const double zstd =
      double(ZstdOneShot(data.data(), kReadBlock).size()) + 4 + double(ZstdOneShot(last.data(), 1).size()) + 4;
  EXPECT_EQ(PercentOf(Lz4(), data), lz4 / n * 100.0);
  EXPECT_EQ(PercentOf(Zstd(), data), zstd / n * 100.0);
  EXPECT_LT(PercentOf(Lz4(), data), 5.0);  // the 251-byte cycle compresses well
}

TEST(CompressionRatio, RandomDataIsSlightlyAboveOneHundredPercent) {
  const std::vector<uint8_t> data = test::RandomBytes(kReadBlock + 1048576, 9);
  const double n = double(data.size());
  // Both blocks stored raw, each with its 4 bytes, plus the 15 of the frame.
  EXPECT_EQ(PercentOf(Lz4(), data), (15.0 + n + 8.0) / n * 100.0);
  const double zstd = PercentOf(Zstd(), data);
  EXPECT_GT(zstd, 100.0);
  EXPECT_LT(zstd, 100.01);
}

}  // namespace
}  // namespace velk

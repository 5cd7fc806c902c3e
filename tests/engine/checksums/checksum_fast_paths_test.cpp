// Every fast checksum path against the family's last (baseline) path, called directly on the
// raw register: every length to 1 KiB from every start offset within a cache line, with
// registers that are not the initial value, and large inputs that cross every loop boundary.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/checksums/adler32.h"
#include "engine/checksums/crc16.h"
#include "engine/checksums/crc32.h"
#include "engine/checksums/crc32c.h"
#include "engine/checksums/crc64.h"
#include "support/pattern.h"

namespace velk {
namespace {

// A register value the family can hold after some input, drawn from `seed`.
template <class Family>
typename Family::TRegister SomeRegister(uint64_t seed) {
  using TRegister = typename Family::TRegister;
  std::mt19937_64 gen(seed);
  const uint64_t r = gen();
  if constexpr (std::is_same_v<Family, TAdler32Family>)
    return static_cast<TRegister>(((r >> 32) % 65521) << 16 | (r & 0xFFFF) % 65521);
  else if constexpr (std::is_same_v<Family, TCrc16Family>)
    return static_cast<TRegister>(r & 0xFFFF);
  else
    return static_cast<TRegister>(r);
}

// Compares every variant but the last with the last one on one input; returns false (and
// reports once) at the first difference so a broken path does not flood the log.
template <class Family>
bool AllAgree(typename Family::TRegister reg, const uint8_t* p, size_t n, const std::string& what) {
  const auto variants = Family::Variants();
  const auto expected = variants.back().Function(reg, p, n);
  for (size_t i = 0; i + 1 < variants.size(); ++i) {
    const auto got = variants[i].Function(reg, p, n);
    if (got != expected) {
      ADD_FAILURE() << variants[i].Name << " differs from " << variants.back().Name << " on " << what << ": got "
                    << std::hex << uint64_t{got} << ", expected " << uint64_t{expected};
      return false;
    }
  }
  return true;
}

template <class Family>
class ChecksumFastPaths : public testing::Test {
 protected:
  void SetUp() override {
    if (Family::Variants().size() < 2) GTEST_SKIP() << "no fast path on this processor";
  }
};

using TFamilies = testing::Types<TAdler32Family, TCrc16Family, TCrc32Family, TCrc32cFamily, TCrc64Family>;
TYPED_TEST_SUITE(ChecksumFastPaths, TFamilies);

TYPED_TEST(ChecksumFastPaths, EveryLengthFromEveryOffset) {
  const std::vector<uint8_t> data = test::RandomBytes(64 + 1024, 1);
  for (size_t offset = 0; offset < 64; ++offset)
    for (size_t n = 0; n <= 1024; ++n) {
      const auto reg = SomeRegister<TypeParam>(offset * 1025 + n);
      if (!AllAgree<TypeParam>(reg, data.data() + offset, n,
                               "offset " + std::to_string(offset) + ", length " + std::to_string(n)))
        return;
    }
}

TYPED_TEST(ChecksumFastPaths, LargeInputsAcrossEveryLoop) {
  // Lengths just around the widest step (256 bytes) and the read block (4 MiB), plus ones
  // that leave every tail length behind the lane loops.
  const size_t lengths[] = {4095, 4096, 4097, 65536 + 255, 1 << 20, (1 << 22) - 1, 1 << 22, (1 << 22) + 77};
  const std::vector<uint8_t> data = test::RandomBytes((1 << 22) + 77 + 64, 2);
  for (const size_t n : lengths)
    for (const size_t offset : {0, 3, 17, 63})
      if (!AllAgree<TypeParam>(SomeRegister<TypeParam>(n ^ offset), data.data() + offset, n,
                               "length " + std::to_string(n) + " at offset " + std::to_string(offset)))
        return;
}

TEST(Adler32FastPaths, SaturatedBlockFromTheLargestRegister) {
  if (TAdler32Family::Variants().size() < 2) GTEST_SKIP() << "no fast path on this processor";
  // 4 MiB of 0xFF after A = B = 65520: the largest sums any path holds between reductions.
  const std::vector<uint8_t> data(size_t{1} << 22, 0xFF);
  AllAgree<TAdler32Family>(0xFFF0FFF0u, data.data(), data.size(), "4 MiB of 0xFF");
  AllAgree<TAdler32Family>(0xFFF0FFF0u, data.data() + 1, data.size() - 1, "4 MiB of 0xFF less one byte");
}

}  // namespace
}  // namespace velk

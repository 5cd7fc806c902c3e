#include "engine/checksums/adler32.h"

#include <algorithm>

namespace velk {
namespace {

constexpr uint64_t kModulus = 65521;
// With at most 4 MiB between reductions the 64-bit sums stay exact: B grows by less than
// 2^53 per chunk, even for a chunk of 0xFF bytes.
constexpr size_t kChunk = size_t{1} << 22;

constexpr TKernelVariant<TAdler32Family::TFn> kAll[] = {
    {"avx512bw", cfAVX512F | cfAVX512BW, Adler32Avx512},
    {"avx2", cfAVX2, Adler32Avx2},
    {"ssse3", cfSSSE3, Adler32Ssse3},
    {"portable", 0, Adler32Portable},
};

}  // namespace

uint32_t Adler32Portable(uint32_t reg, const uint8_t* p, size_t n) {
  uint64_t a = reg & 0xFFFF;
  uint64_t b = reg >> 16;
  while (n > 0) {
    size_t chunk = std::min(n, kChunk);
    n -= chunk;
    for (; chunk >= 8; chunk -= 8, p += 8) {
      a += p[0]; b += a;
      a += p[1]; b += a;
      a += p[2]; b += a;
      a += p[3]; b += a;
      a += p[4]; b += a;
      a += p[5]; b += a;
      a += p[6]; b += a;
      a += p[7]; b += a;
    }
    for (; chunk > 0; --chunk) {
      a += *p++;
      b += a;
    }
    a %= kModulus;
    b %= kModulus;
  }
  return static_cast<uint32_t>((b << 16) | a);
}

std::span<const TKernelVariant<TAdler32Family::TFn>> TAdler32Family::Variants() {
  static const auto supported = SupportedVariants<TFn>(kAll);  // one list per family
  return supported;
}

}  // namespace velk

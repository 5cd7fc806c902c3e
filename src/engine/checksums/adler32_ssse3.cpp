// Adler-32 with SSSE3, 16 bytes per step; compiled with -mssse3 alone.
#include <immintrin.h>

#include "engine/checksums/adler32.h"
#include "engine/checksums/adler32_vector.h"

namespace velk {
namespace {

// The SSSE3 vector type for TAdler32Vector, 16 bytes per step.
struct TSsse3 {
  static constexpr size_t kBytes = 16;
  using TVec = __m128i;
  static TVec Zero() { return _mm_setzero_si128(); }
  static TVec Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static TVec Add32(TVec x, TVec y) { return _mm_add_epi32(x, y); }
  // Each 8-byte half sums into its own 64-bit lane, whose upper 32 bits stay zero.
  static TVec ByteSums(TVec v) { return _mm_sad_epu8(v, Zero()); }
  static TVec WeightedSums(TVec v) {
    // Listed highest byte first, so byte 0 weighs 16 and byte 15 weighs 1. The largest pair is
    // 255*16+255*15, which stays within int16.
    const __m128i weights = _mm_set_epi8(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    return _mm_madd_epi16(_mm_maddubs_epi16(v, weights), _mm_set1_epi16(1));
  }
  static uint64_t Total(TVec x) {
    // The lanes are widened to 64 bits before they are added, so a sum past 2^32 is not lost.
    const __m128i wide = _mm_add_epi64(_mm_unpacklo_epi32(x, Zero()), _mm_unpackhi_epi32(x, Zero()));
    return static_cast<uint64_t>(_mm_cvtsi128_si64(wide)) +
           static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(wide, wide)));
  }
};

}  // namespace

uint32_t Adler32Ssse3(uint32_t reg, const uint8_t* data, size_t n) {
  return TAdler32Vector<TSsse3>::Update(reg, data, n);
}

}  // namespace velk

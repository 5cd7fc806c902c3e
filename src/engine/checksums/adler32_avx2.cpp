// Adler-32 with AVX2, 32 bytes per step; compiled with -mavx2 alone.
#include <immintrin.h>

#include "engine/checksums/adler32.h"
#include "engine/checksums/adler32_vector.h"

namespace velk {
namespace {

// The AVX2 vector type that TAdler32Vector steps through, 32 bytes at a time.
struct TAvx2 {
  static constexpr size_t kBytes = 32;
  using TVec = __m256i;
  static TVec Zero() { return _mm256_setzero_si256(); }
  static TVec Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static TVec Add32(TVec x, TVec y) { return _mm256_add_epi32(x, y); }
  // SAD against zero adds each group of 8 bytes into a 64-bit lane. Its high half is zero, so the
  // lanes also add correctly as 32-bit lanes.
  static TVec ByteSums(TVec v) { return _mm256_sad_epu8(v, Zero()); }
  static TVec WeightedSums(TVec v) {
    // _mm256_set_epi8 lists the highest byte first, so byte 0 weighs 32 and byte 31 weighs 1,
    // which is kBytes minus the index.
    const __m256i weights = _mm256_set_epi8(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                            22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32);
    // maddubs multiplies the unsigned bytes by the weights and adds pairs into int16; madd with
    // ones adds those pairs into int32.
    return _mm256_madd_epi16(_mm256_maddubs_epi16(v, weights), _mm256_set1_epi16(1));
  }
  static uint64_t Total(TVec x) {
    // Zero-extending each 32-bit lane to 64 bits before adding keeps the total exact past 2^32.
    const __m256i wide = _mm256_add_epi64(_mm256_unpacklo_epi32(x, Zero()), _mm256_unpackhi_epi32(x, Zero()));
    const __m128i s = _mm_add_epi64(_mm256_castsi256_si128(wide), _mm256_extracti128_si256(wide, 1));
    return static_cast<uint64_t>(_mm_cvtsi128_si64(s)) + static_cast<uint64_t>(_mm_extract_epi64(s, 1));
  }
};

}  // namespace

uint32_t Adler32Avx2(uint32_t reg, const uint8_t* data, size_t n) {
  return TAdler32Vector<TAvx2>::Update(reg, data, n);
}

}  // namespace velk

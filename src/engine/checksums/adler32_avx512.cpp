// Adler-32 with AVX-512BW, 64 bytes per step; compiled with -mavx512f -mavx512bw alone.
#include <immintrin.h>

#include "engine/checksums/adler32.h"
#include "engine/checksums/adler32_vector.h"

namespace velk {
namespace {

struct TAvx512 {
  static constexpr size_t kBytes = 64;
  using TVec = __m512i;
  static TVec Zero() { return _mm512_setzero_si512(); }
  static TVec Load(const uint8_t* p) { return _mm512_loadu_si512(p); }
  static TVec Add32(TVec x, TVec y) { return _mm512_add_epi32(x, y); }
  static TVec ByteSums(TVec v) { return _mm512_sad_epu8(v, Zero()); }
  static TVec WeightedSums(TVec v) {
    const __m512i weights =
        _mm512_set_epi8(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                        27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50,
                        51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64);
    return _mm512_madd_epi16(_mm512_maddubs_epi16(v, weights), _mm512_set1_epi16(1));
  }
  static uint64_t Total(TVec x) {
    // Each 64-bit lane's two halves added, then the lanes. The masked shift and the store
    // avoid intrinsics that trip GCC 12's uninitialised-value warning inside its own headers.
    const __m512i wide =
        _mm512_add_epi64(_mm512_maskz_srli_epi64(0xFF, x, 32), _mm512_and_si512(x, _mm512_set1_epi64(0xFFFFFFFF)));
    uint64_t lanes[8];
    _mm512_storeu_si512(lanes, wide);
    uint64_t total = 0;
    for (const uint64_t lane : lanes) total += lane;
    return total;
  }
};

}  // namespace

uint32_t Adler32Avx512(uint32_t reg, const uint8_t* data, size_t n) {
  return TAdler32Vector<TAvx512>::Update(reg, data, n);
}

}  // namespace velk

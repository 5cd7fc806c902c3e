// BLAKE2b (RFC 7693) with one state row per AVX2 vector; compiled with -mavx2 alone.
#include "engine/digests/blake2b_rows.h"

namespace velk {
namespace {

// The rotations and three-way XOR that Blake2bCompressRows takes from its Ops, built from AVX2
// alone, which has no 64-bit rotate instruction.
struct TAvx2Ops {
  // Rotating a 64-bit lane by 32 swaps its two 32-bit halves, so one dword shuffle does it.
  static __m256i Ror32(__m256i x) { return _mm256_shuffle_epi32(x, _MM_SHUFFLE(2, 3, 0, 1)); }
  static __m256i Ror24(__m256i x) {
    // _mm256_shuffle_epi8 moves bytes only within each 128-bit half, so the pattern is written out
    // for both halves.
    const __m256i r24 = _mm256_setr_epi8(3, 4, 5, 6, 7, 0, 1, 2, 11, 12, 13, 14, 15, 8, 9, 10,  //
                                         3, 4, 5, 6, 7, 0, 1, 2, 11, 12, 13, 14, 15, 8, 9, 10);
    return _mm256_shuffle_epi8(x, r24);
  }
  static __m256i Ror16(__m256i x) {
    const __m256i r16 = _mm256_setr_epi8(2, 3, 4, 5, 6, 7, 0, 1, 10, 11, 12, 13, 14, 15, 8, 9,  //
                                         2, 3, 4, 5, 6, 7, 0, 1, 10, 11, 12, 13, 14, 15, 8, 9);
    return _mm256_shuffle_epi8(x, r16);
  }
  // A right rotation by 63 is a left rotation by 1: x + x is x << 1 with a zero low bit, so XORing
  // in the top bit shifted down acts as an OR.
  static __m256i Ror63(__m256i x) { return _mm256_xor_si256(_mm256_srli_epi64(x, 63), _mm256_add_epi64(x, x)); }
  static __m256i Xor3(__m256i x, __m256i y, __m256i z) { return _mm256_xor_si256(x, _mm256_xor_si256(y, z)); }
};

}  // namespace

void Blake2bCompressAvx2(TBlake2bChain& chain, const uint8_t* blocks, size_t count, uint64_t blockBytes,
                         uint64_t f0, uint64_t f1) {
  Blake2bCompressRows<TAvx2Ops>(chain, blocks, count, blockBytes, f0, f1);
}

}  // namespace velk

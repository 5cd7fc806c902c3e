// SHA-384/512 family (FIPS 180-4) with the message schedule in AVX2 registers and the rounds
// with BMI2 rotates; compiled with -mavx2 -mbmi2 alone.
#include "engine/digests/sha512_block_pairs.h"

namespace velk {
namespace {

struct TAvx2Sigma {
  template <int N>
  static __m256i Rotr(__m256i x) {
    return _mm256_or_si256(_mm256_srli_epi64(x, N), _mm256_slli_epi64(x, 64 - N));
  }
  static __m256i Small0(__m256i x) {
    // A rotation by a whole byte is a byte shuffle, which runs on another port than the shifts.
    const __m256i rotr8 = _mm256_setr_epi8(1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8,  //
                                           1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8);
    return _mm256_xor_si256(_mm256_xor_si256(Rotr<1>(x), _mm256_shuffle_epi8(x, rotr8)), _mm256_srli_epi64(x, 7));
  }
  static __m256i Small1(__m256i x) {
    return _mm256_xor_si256(_mm256_xor_si256(Rotr<19>(x), Rotr<61>(x)), _mm256_srli_epi64(x, 6));
  }
};

}  // namespace

void Sha512CompressAvx2(TSha512Traits::TState& state, const uint8_t* blocks, size_t count) {
  Sha512CompressBlockPairs<TAvx2Sigma>(state, blocks, count);
}

}  // namespace velk

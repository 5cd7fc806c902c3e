// SHA-384/512 family (FIPS 180-4) with the message schedules of two blocks in AVX2 registers and
// the rounds with BMI2 rotates; compiled with -mavx2 -mbmi2 alone.
#include "engine/digests/sha512_block_groups.h"

namespace velk {
namespace {

struct TAvx2Pairs {
  using TVec = __m256i;
  static constexpr int Blocks = 2;

  static TVec Add(TVec a, TVec b) { return _mm256_add_epi64(a, b); }
  static TVec AlignR8(TVec high, TVec low) { return _mm256_alignr_epi8(high, low, 8); }

  template <int N>
  static TVec Rotr(TVec x) {
    return _mm256_or_si256(_mm256_srli_epi64(x, N), _mm256_slli_epi64(x, 64 - N));
  }
  static TVec Small0(TVec x) {
    // A rotation by a whole byte is a byte shuffle, which runs on another port than the shifts.
    const __m256i rotr8 = _mm256_setr_epi8(1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8,  //
                                           1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8);
    return _mm256_xor_si256(_mm256_xor_si256(Rotr<1>(x), _mm256_shuffle_epi8(x, rotr8)), _mm256_srli_epi64(x, 7));
  }
  static TVec Small1(TVec x) {
    return _mm256_xor_si256(_mm256_xor_si256(Rotr<19>(x), Rotr<61>(x)), _mm256_srli_epi64(x, 6));
  }

  static TVec LoadWordPairs(const uint8_t* blocks, size_t count, int j) {
    const __m256i byteSwap = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,  //
                                              7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
    const uint8_t* second = count > 1 ? blocks + TSha512Traits::BlockSize : blocks;
    return _mm256_shuffle_epi8(_mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(second + 16 * j),
                                                   reinterpret_cast<const __m128i*>(blocks + 16 * j)),
                               byteSwap);
  }
  static void StorePlusConstants(uint64_t* row, TVec x, int j) {
    const __m256i k = _mm256_broadcastsi128_si256(
        _mm_load_si128(reinterpret_cast<const __m128i*>(kSha512RoundConstants + 2 * j)));
    _mm256_store_si256(reinterpret_cast<__m256i*>(row), _mm256_add_epi64(x, k));
  }
};

}  // namespace

void Sha512CompressAvx2(TSha512Traits::TState& state, const uint8_t* blocks, size_t count) {
  Sha512CompressBlockGroups<TAvx2Pairs>(state, blocks, count);
}

}  // namespace velk

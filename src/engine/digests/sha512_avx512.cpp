// SHA-384/512 family (FIPS 180-4) with the message schedules of four blocks in 512-bit registers,
// using the AVX-512 rotate and three-way XOR, and the rounds with BMI2 rotates; compiled with
// -mavx512f -mavx512bw -mbmi2 alone. Four blocks a pass take half the schedule instructions per
// block that two in 256-bit registers do, and those compete with the rounds for the same ports.

#include "engine/avx512_intrinsics.h"
#include "engine/digests/sha512_block_groups.h"

namespace velk {
namespace {

constexpr int kXor3 = 0x96;  // the ternary-logic truth table of a ^ b ^ c

struct TAvx512Quads {
  using TVec = __m512i;
  static constexpr int Blocks = 4;

  static TVec Add(TVec a, TVec b) { return _mm512_add_epi64(a, b); }
  static TVec AlignR8(TVec high, TVec low) { return _mm512_alignr_epi8(high, low, 8); }

  static TVec Small0(TVec x) {
    return _mm512_ternarylogic_epi64(_mm512_ror_epi64(x, 1), _mm512_ror_epi64(x, 8), _mm512_srli_epi64(x, 7), kXor3);
  }
  static TVec Small1(TVec x) {
    return _mm512_ternarylogic_epi64(_mm512_ror_epi64(x, 19), _mm512_ror_epi64(x, 61), _mm512_srli_epi64(x, 6),
                                     kXor3);
  }

  // Lanes past `count` repeat the first block; their schedule is never read.
  static TVec LoadWordPairs(const uint8_t* blocks, size_t count, int j) {
    const __m512i byteSwap = _mm512_set4_epi64(0x08090A0B0C0D0E0F, 0x0001020304050607,  //
                                               0x08090A0B0C0D0E0F, 0x0001020304050607);
    auto lane = [&](size_t k) {
      return _mm_loadu_si128(
          reinterpret_cast<const __m128i*>(blocks + (k < count ? k : 0) * TSha512Traits::BlockSize + 16 * j));
    };
    __m512i x = _mm512_broadcast_i32x4(lane(0));
    x = _mm512_inserti32x4(x, lane(1), 1);
    x = _mm512_inserti32x4(x, lane(2), 2);
    x = _mm512_inserti32x4(x, lane(3), 3);
    return _mm512_shuffle_epi8(x, byteSwap);
  }
  static void StorePlusConstants(uint64_t* row, TVec x, int j) {
    const __m512i k =
        _mm512_broadcast_i32x4(_mm_load_si128(reinterpret_cast<const __m128i*>(kSha512RoundConstants + 2 * j)));
    _mm512_store_si512(row, _mm512_add_epi64(x, k));
  }
};

}  // namespace

void Sha512CompressAvx512(TSha512Traits::TState& state, const uint8_t* blocks, size_t count) {
  Sha512CompressBlockGroups<TAvx512Quads>(state, blocks, count);
}

}  // namespace velk

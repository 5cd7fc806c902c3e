// SHA-384/512 family (FIPS 180-4) with the message schedule in 256-bit registers using the
// AVX-512 rotate and three-way XOR, and the rounds with BMI2 rotates; compiled with
// -mavx512f -mavx512vl -mbmi2 alone. The 32 vector registers also hold the whole schedule ring.
#include "engine/digests/sha512_block_pairs.h"

namespace velk {
namespace {

constexpr int kXor3 = 0x96;  // the ternary-logic truth table of a ^ b ^ c

struct TAvx512Sigma {
  static __m256i Small0(__m256i x) {
    return _mm256_ternarylogic_epi64(_mm256_ror_epi64(x, 1), _mm256_ror_epi64(x, 8), _mm256_srli_epi64(x, 7), kXor3);
  }
  static __m256i Small1(__m256i x) {
    return _mm256_ternarylogic_epi64(_mm256_ror_epi64(x, 19), _mm256_ror_epi64(x, 61), _mm256_srli_epi64(x, 6), kXor3);
  }
};

}  // namespace

void Sha512CompressAvx512(TSha512Traits::TState& state, const uint8_t* blocks, size_t count) {
  Sha512CompressBlockPairs<TAvx512Sigma>(state, blocks, count);
}

}  // namespace velk

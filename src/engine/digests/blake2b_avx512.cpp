// BLAKE2b (RFC 7693) with one state row per 256-bit vector, the AVX-512 rotates and three-way
// XOR; compiled with -mavx512f -mavx512vl alone. No 512-bit register is used: while one is in
// flight, Intel processors close a vector port, and picking each round's words from the block
// held in two 512-bit registers measured 25% slower than the broadcast loads of the AVX2 path.
#include "engine/digests/blake2b_rows.h"

namespace velk {
namespace {

constexpr int kXor3 = 0x96;  // the ternary-logic truth table of a ^ b ^ c

struct TAvx512Ops {
  // A dword shuffle runs on other ports than the rotates.
  static __m256i Ror32(__m256i x) { return _mm256_shuffle_epi32(x, _MM_SHUFFLE(2, 3, 0, 1)); }
  static __m256i Ror24(__m256i x) { return _mm256_ror_epi64(x, 24); }
  static __m256i Ror16(__m256i x) { return _mm256_ror_epi64(x, 16); }
  static __m256i Ror63(__m256i x) { return _mm256_ror_epi64(x, 63); }
  static __m256i Xor3(__m256i x, __m256i y, __m256i z) { return _mm256_ternarylogic_epi64(x, y, z, kXor3); }
};

}  // namespace

void Blake2bCompressAvx512(TBlake2bChain& chain, const uint8_t* blocks, size_t count, uint64_t blockBytes,
                           uint64_t f0, uint64_t f1) {
  Blake2bCompressRows<TAvx512Ops>(chain, blocks, count, blockBytes, f0, f1);
}

}  // namespace velk

#pragma once
// BLAKE2b compression with one row of the 4x4 state per 256-bit vector, for the vector paths:
// each step runs the four G functions of its columns (or diagonals) side by side. Each path
// includes this with its own operations and instruction set; everything here is static so no
// compiled copy crosses from one path to another.
//
// The rounds are one chain of dependent instructions, so its length sets the speed. Between the
// column and the diagonal step the rows a, c and d are rotated and b stays: b is the last row a
// step finishes and the first the next one reads, and the rotations of the others (three-cycle
// lane crossings) then overlap the end of the step.
//
// Ops provides Ror32, Ror24, Ror16, Ror63 and Xor3(x, y, z) over four 64-bit lanes.

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/digests/blake2b.h"

namespace velk {

// The message word that lane `lane` adds in round `round`: in the column step (diagonal false)
// lane i runs G_i; in the diagonal step, with b unmoved, lane i runs G_(4 + (i + 3) % 4).
// `second` selects the G function's second word.
static constexpr int Blake2bWordIndex(int round, bool diagonal, bool second, int lane) {
  const int g = diagonal ? 4 + (lane + 3) % 4 : lane;
  return kBlake2bSigma[round][2 * g + (second ? 1 : 0)];
}

template <int Round, bool Diagonal, bool Second>
struct TBlake2bWords {
  static constexpr int At(int lane) { return Blake2bWordIndex(Round, Diagonal, Second, lane); }
};

// The four message words Index names, from the block in memory. Broadcast loads use only the
// load ports, and the blends any vector port: the shuffle port stays free for the rotations and
// the diagonal turns.
template <class Index>
[[gnu::always_inline]] static inline __m256i Blake2bLoadWords(const uint8_t* block) {
  auto word = [block](int lane) {
    uint64_t w;
    std::memcpy(&w, block + 8 * Index::At(lane), sizeof w);  // little-endian, as x86-64 is
    return _mm256_set1_epi64x(int64_t(w));
  };
  const __m256i low = _mm256_blend_epi32(word(0), word(1), 0x0C);
  const __m256i high = _mm256_blend_epi32(word(2), word(3), 0xC0);
  return _mm256_blend_epi32(low, high, 0xF0);
}

// RFC 7693, 3.1, for the four lanes at once. x + a is summed before b arrives.
template <class Ops>
[[gnu::always_inline]] static inline void Blake2bStep(__m256i& a, __m256i& b, __m256i& c, __m256i& d, __m256i x,
                                                      __m256i y) {
  a = _mm256_add_epi64(_mm256_add_epi64(a, x), b);
  d = Ops::Ror32(_mm256_xor_si256(d, a));
  c = _mm256_add_epi64(c, d);
  b = Ops::Ror24(_mm256_xor_si256(b, c));
  a = _mm256_add_epi64(_mm256_add_epi64(a, y), b);
  d = Ops::Ror16(_mm256_xor_si256(d, a));
  c = _mm256_add_epi64(c, d);
  b = Ops::Ror63(_mm256_xor_si256(b, c));
}

template <class Ops, int Round>
[[gnu::always_inline]] static inline void Blake2bRound(__m256i& a, __m256i& b, __m256i& c, __m256i& d,
                                                       const uint8_t* m) {
  Blake2bStep<Ops>(a, b, c, d, Blake2bLoadWords<TBlake2bWords<Round, false, false>>(m),
                   Blake2bLoadWords<TBlake2bWords<Round, false, true>>(m));
  // Lane i now pairs a[i - 1], b[i], c[i + 1] and d[i + 2]: the diagonals.
  a = _mm256_permute4x64_epi64(a, _MM_SHUFFLE(2, 1, 0, 3));
  c = _mm256_permute4x64_epi64(c, _MM_SHUFFLE(0, 3, 2, 1));
  d = _mm256_permute4x64_epi64(d, _MM_SHUFFLE(1, 0, 3, 2));
  Blake2bStep<Ops>(a, b, c, d, Blake2bLoadWords<TBlake2bWords<Round, true, false>>(m),
                   Blake2bLoadWords<TBlake2bWords<Round, true, true>>(m));
  a = _mm256_permute4x64_epi64(a, _MM_SHUFFLE(0, 3, 2, 1));
  c = _mm256_permute4x64_epi64(c, _MM_SHUFFLE(2, 1, 0, 3));
  d = _mm256_permute4x64_epi64(d, _MM_SHUFFLE(1, 0, 3, 2));
}

template <class Ops, int... Rounds>
[[gnu::always_inline]] static inline void Blake2bRounds(__m256i& a, __m256i& b, __m256i& c, __m256i& d,
                                                        const uint8_t* m,
                                                        std::integer_sequence<int, Rounds...>) {
  (Blake2bRound<Ops, Rounds>(a, b, c, d, m), ...);
}

template <class Ops>
static void Blake2bCompressRows(TBlake2bChain& chain, const uint8_t* blocks, size_t count, uint64_t blockBytes,
                                uint64_t f0, uint64_t f1) {
  const __m256i iv0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(kBlake2bIV));
  const __m256i iv1 = _mm256_load_si256(reinterpret_cast<const __m256i*>(kBlake2bIV + 4));
  __m256i h0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chain.H.data()));
  __m256i h1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chain.H.data() + 4));
  uint64_t t0 = chain.Counter[0], t1 = chain.Counter[1];
  for (; count > 0; --count, blocks += TBlake2bContext::BlockSize) {
    t0 += blockBytes;
    t1 += t0 < blockBytes;
    __m256i a = h0, b = h1, c = iv0;
    __m256i d = _mm256_xor_si256(iv1, _mm256_set_epi64x(int64_t(f1), int64_t(f0), int64_t(t1), int64_t(t0)));
    Blake2bRounds<Ops>(a, b, c, d, blocks, std::make_integer_sequence<int, 12>{});
    h0 = Ops::Xor3(h0, a, c);
    h1 = Ops::Xor3(h1, b, d);
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(chain.H.data()), h0);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(chain.H.data() + 4), h1);
  chain.Counter[0] = t0;
  chain.Counter[1] = t1;
}

}  // namespace velk

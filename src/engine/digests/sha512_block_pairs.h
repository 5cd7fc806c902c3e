#pragma once
// SHA-512 compression two blocks at a time, for the vector paths. The message schedules of
// both blocks are computed side by side (two words of each per 256-bit vector) while the
// rounds of the first block run on the scalar registers; the second block's rounds then read
// the stored schedule. The schedule's shifts thus stay off the scalar ports that the rounds'
// rotates need. Each path includes this with its own small-sigma functions and instruction
// set; everything here is static so no compiled copy crosses from one path to another.

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "engine/digests/sha512.h"
#include "engine/digests/sha512_round.h"

namespace velk {

// Round t of the first block reads wk[t / 2][t % 2], of the second wk[t / 2][2 + t % 2].
using TSha512PairSchedule = uint64_t[40][4];

static inline void Sha512StorePair(TSha512PairSchedule& wk, __m256i pair, int j) {
  const __m256i k = _mm256_broadcastsi128_si256(
      _mm_load_si128(reinterpret_cast<const __m128i*>(kSha512RoundConstants + 2 * j)));
  _mm256_store_si256(reinterpret_cast<__m256i*>(wk[j]), _mm256_add_epi64(pair, k));
}

// The ring x of the last 16 schedule words, two per lane: x[K] holds words 2j - 16 and
// 2j - 15 (j = 8n + K) on entry and words 2j and 2j + 1 on return.
template <class Sigma, int K>
static inline void Sha512NextPair(__m256i (&x)[8]) {
  const __m256i w15 = _mm256_alignr_epi8(x[(K + 1) % 8], x[K], 8);
  const __m256i w7 = _mm256_alignr_epi8(x[(K + 5) % 8], x[(K + 4) % 8], 8);
  x[K] = _mm256_add_epi64(_mm256_add_epi64(x[K], Sigma::Small0(w15)),
                          _mm256_add_epi64(w7, Sigma::Small1(x[(K + 7) % 8])));
}

// Schedule pairs j .. j + 3, where K0 = j % 8.
template <class Sigma, int K0>
static inline void Sha512NextFourPairs(__m256i (&x)[8], TSha512PairSchedule& wk, int j) {
  Sha512NextPair<Sigma, K0>(x);
  Sha512StorePair(wk, x[K0], j);
  Sha512NextPair<Sigma, K0 + 1>(x);
  Sha512StorePair(wk, x[K0 + 1], j + 1);
  Sha512NextPair<Sigma, K0 + 2>(x);
  Sha512StorePair(wk, x[K0 + 2], j + 2);
  Sha512NextPair<Sigma, K0 + 3>(x);
  Sha512StorePair(wk, x[K0 + 3], j + 3);
}

// Eight rounds reading their schedule words at row[0, 1, 4, 5, 8, 9, 12, 13].
[[gnu::always_inline]] static inline void Sha512PairRounds8(uint64_t (&v)[8], const uint64_t* row) {
  Sha512Rounds8(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7],
                [row](int i) { return row[(i / 2) * 4 + i % 2]; });
}

static inline void Sha512AddWorking(TSha512Traits::TState& state, const uint64_t (&v)[8]) {
  for (int i = 0; i < 8; ++i) state[i] += v[i];
}

// Compresses `first`, then `second` when `both` (a lone last block is paired with itself).
template <class Sigma>
static void Sha512CompressPair(TSha512Traits::TState& state, const uint8_t* first, const uint8_t* second,
                               bool both) {
  const __m256i byteSwap = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,  //
                                            7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
  alignas(32) TSha512PairSchedule wk;
  __m256i x[8];
  for (int j = 0; j < 8; ++j) {
    x[j] = _mm256_shuffle_epi8(_mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(second + 16 * j),
                                                   reinterpret_cast<const __m128i*>(first + 16 * j)),
                               byteSwap);
    Sha512StorePair(wk, x[j], j);
  }

  // Rounds 0..63 of the first block, each group of eight beside four pairs of the schedule.
  uint64_t v[8] = {state[0], state[1], state[2], state[3], state[4], state[5], state[6], state[7]};
  const uint64_t* row = &wk[0][0];
  for (int j = 8; j < 40; j += 8, row += 32) {
    Sha512NextFourPairs<Sigma, 0>(x, wk, j);
    Sha512PairRounds8(v, row);
    Sha512NextFourPairs<Sigma, 4>(x, wk, j + 4);
    Sha512PairRounds8(v, row + 16);
  }
  Sha512PairRounds8(v, row);
  Sha512PairRounds8(v, row + 16);
  Sha512AddWorking(state, v);
  if (!both) return;

  for (int i = 0; i < 8; ++i) v[i] = state[i];
  for (int group = 0; group < 10; ++group) Sha512PairRounds8(v, &wk[4 * group][2]);
  Sha512AddWorking(state, v);
}

// Sigma provides Small0 and Small1 (FIPS 180-4, 4.1.3) over four 64-bit lanes.
template <class Sigma>
static void Sha512CompressBlockPairs(TSha512Traits::TState& state, const uint8_t* blocks, size_t count) {
  for (; count >= 2; count -= 2, blocks += 2 * TSha512Traits::BlockSize)
    Sha512CompressPair<Sigma>(state, blocks, blocks + TSha512Traits::BlockSize, true);
  if (count > 0) Sha512CompressPair<Sigma>(state, blocks, blocks, false);
}

}  // namespace velk

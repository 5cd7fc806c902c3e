#pragma once
// SHA-512 compression several blocks at a time, for the vector paths. The message schedules of
// the group's blocks are computed side by side (two words of each block per 128-bit lane) while
// the rounds of the first block run on the scalar registers; the other blocks' rounds then read
// the stored schedule. The schedule's shifts thus stay off the scalar ports that the rounds'
// rotates need, and a wider vector spreads one pass over more blocks. Each path includes this
// with its own vector operations and instruction set; everything here is static so no compiled
// copy crosses from one path to another.

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "engine/digests/sha512.h"
#include "engine/digests/sha512_round.h"

namespace velk {

// Round t of block k reads schedule[t / 2][2 * k + t % 2].
template <int Blocks>
using TSha512GroupSchedule = uint64_t[40][2 * Blocks];

// The ring x of the last 16 schedule words, two per lane: x[K] holds words 2j - 16 and
// 2j - 15 (j = 8n + K) on entry and words 2j and 2j + 1 on return.
template <class V, int K>
static inline void Sha512NextPair(typename V::TVec (&x)[8]) {
  const auto w15 = V::AlignR8(x[(K + 1) % 8], x[K]);
  const auto w7 = V::AlignR8(x[(K + 5) % 8], x[(K + 4) % 8]);
  x[K] = V::Add(V::Add(x[K], V::Small0(w15)), V::Add(w7, V::Small1(x[(K + 7) % 8])));
}

// Schedule pairs j .. j + 3, where K0 = j % 8.
template <class V, int K0>
static inline void Sha512NextFourPairs(typename V::TVec (&x)[8], TSha512GroupSchedule<V::Blocks>& wk, int j) {
  Sha512NextPair<V, K0>(x);
  V::StorePlusConstants(wk[j], x[K0], j);
  Sha512NextPair<V, K0 + 1>(x);
  V::StorePlusConstants(wk[j + 1], x[K0 + 1], j + 1);
  Sha512NextPair<V, K0 + 2>(x);
  V::StorePlusConstants(wk[j + 2], x[K0 + 2], j + 2);
  Sha512NextPair<V, K0 + 3>(x);
  V::StorePlusConstants(wk[j + 3], x[K0 + 3], j + 3);
}

// Eight rounds reading their schedule words at row[0], row[1], row[stride], row[stride + 1], ...
template <int Stride>
[[gnu::always_inline]] static inline void Sha512GroupRounds8(uint64_t (&v)[8], const uint64_t* row) {
  Sha512Rounds8(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7],
                [row](int i) { return row[(i / 2) * Stride + i % 2]; });
}

static inline void Sha512AddWorking(TSha512Traits::TState& state, const uint64_t (&v)[8]) {
  for (int i = 0; i < 8; ++i) state[i] += v[i];
}

// Compresses the first `count` of the V::Blocks blocks at `blocks` (the last ones of a message
// may be fewer: their lanes then repeat the first block and are not used).
template <class V>
static void Sha512CompressGroup(TSha512Traits::TState& state, const uint8_t* blocks, size_t count) {
  constexpr int kStride = 2 * V::Blocks;
  alignas(64) TSha512GroupSchedule<V::Blocks> wk;
  typename V::TVec x[8];
  for (int j = 0; j < 8; ++j) {
    x[j] = V::LoadWordPairs(blocks, count, j);
    V::StorePlusConstants(wk[j], x[j], j);
  }

  // Rounds 0..63 of the first block, each group of eight beside four pairs of the schedule.
  uint64_t v[8] = {state[0], state[1], state[2], state[3], state[4], state[5], state[6], state[7]};
  const uint64_t* row = &wk[0][0];
  for (int j = 8; j < 40; j += 8, row += 8 * kStride) {
    Sha512NextFourPairs<V, 0>(x, wk, j);
    Sha512GroupRounds8<kStride>(v, row);
    Sha512NextFourPairs<V, 4>(x, wk, j + 4);
    Sha512GroupRounds8<kStride>(v, row + 4 * kStride);
  }
  Sha512GroupRounds8<kStride>(v, row);
  Sha512GroupRounds8<kStride>(v, row + 4 * kStride);
  Sha512AddWorking(state, v);

  for (size_t k = 1; k < count; ++k) {
    for (int i = 0; i < 8; ++i) v[i] = state[i];
    for (int group = 0; group < 10; ++group) Sha512GroupRounds8<kStride>(v, &wk[4 * group][2 * k]);
    Sha512AddWorking(state, v);
  }
}

// V provides, over vectors holding two 64-bit words of each of V::Blocks blocks: TVec, Add,
// AlignR8 (the words one position on, per block), Small0 and Small1 (FIPS 180-4, 4.1.3),
// LoadWordPairs(blocks, count, j) (words 2j and 2j + 1 of each block, byte-swapped), and
// StorePlusConstants(row, x, j) (the words plus their round constants, into one schedule row).
template <class V>
static void Sha512CompressBlockGroups(TSha512Traits::TState& state, const uint8_t* blocks, size_t count) {
  for (; count >= size_t(V::Blocks); count -= V::Blocks, blocks += V::Blocks * TSha512Traits::BlockSize)
    Sha512CompressGroup<V>(state, blocks, V::Blocks);
  if (count > 0) Sha512CompressGroup<V>(state, blocks, count);
}

}  // namespace velk

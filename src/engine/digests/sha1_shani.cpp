// SHA-1 (FIPS 180-4) with the SHA extensions: four steps per sha1rnds4, the schedule by
// sha1msg1 / sha1msg2; compiled with -msha -msse4.1 alone.
#include <immintrin.h>

#include "engine/digests/sha1.h"

namespace velk {
namespace {

// Message words are big-endian; the instructions want word 0 in the highest lane.
inline void LoadBlock(const uint8_t* block, __m128i (&msg)[4]) {
  const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607, 0x08090A0B0C0D0E0F);
  for (int i = 0; i < 4; ++i)
    msg[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i)), byteSwap);
}

}  // namespace

void Sha1CompressShaNi(TSha1Traits::TState& state, const uint8_t* blocks, size_t count) {
  if (count == 0) return;
  __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state.data())), 0x1B);
  __m128i e = _mm_set_epi32(int(state[4]), 0, 0, 0);  // E in the highest lane, as the rounds take it

  __m128i next[4];
  LoadBlock(blocks, next);
  for (; count > 0; --count) {
    const __m128i abcdSaved = abcd;
    const __m128i eSaved = e;
    __m128i msg[4] = {next[0], next[1], next[2], next[3]};
    // The next block's words are loaded during this block's last rounds.
    if (count > 1) blocks += TSha1Traits::BlockSize;

    // Group g covers steps 4g..4g+3 with words W[4g..4g+3] in msg[g % 4]. The E input of
    // the next group is formed right after this group's rounds, and the words of group g + 4
    // replace those of group g, so neither waits on the rounds.
    e = _mm_add_epi32(e, msg[0]);
#pragma GCC unroll 20
    for (int g = 0; g < 20; ++g) {
      const __m128i abcdIn = abcd;
      __m128i partial = msg[g % 4];
      if (g < 16) partial = _mm_sha1msg1_epu32(msg[g % 4], msg[(g + 1) % 4]);
      switch (g / 5) {  // the immediate selects the step function and constant
        case 0: abcd = _mm_sha1rnds4_epu32(abcd, e, 0); break;
        case 1: abcd = _mm_sha1rnds4_epu32(abcd, e, 1); break;
        case 2: abcd = _mm_sha1rnds4_epu32(abcd, e, 2); break;
        default: abcd = _mm_sha1rnds4_epu32(abcd, e, 3); break;
      }
      e = _mm_sha1nexte_epu32(abcdIn, g < 19 ? msg[(g + 1) % 4] : eSaved);
      if (g < 16) msg[g % 4] = _mm_sha1msg2_epu32(_mm_xor_si128(partial, msg[(g + 2) % 4]), msg[(g + 3) % 4]);
      if (g == 16) LoadBlock(blocks, next);
    }
    abcd = _mm_add_epi32(abcd, abcdSaved);
  }

  _mm_storeu_si128(reinterpret_cast<__m128i*>(state.data()), _mm_shuffle_epi32(abcd, 0x1B));
  state[4] = uint32_t(_mm_extract_epi32(e, 3));
}

}  // namespace velk

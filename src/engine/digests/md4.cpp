// MD4 (RFC 1320).
#include "engine/digests/md4.h"

#include <bit>

#include "engine/byte_order.h"

namespace velk {
namespace {

// RFC 1320, 3.3.
constexpr TMd4Traits::TState kInitialState = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};

// RFC 1320, 3.4: the additive constants of rounds 2 and 3 (square roots of 2 and 3).
constexpr uint32_t kRound2 = 0x5A827999;
constexpr uint32_t kRound3 = 0x6ED9EBA1;

// The message word is added before f, whose input b is the last to be ready.
inline uint32_t StepF(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s) {
  // Round 1 adds no constant; d ^ (b & (c ^ d)) takes c's bit where b is set and d's elsewhere,
  // the RFC's F with one operation fewer.
  return std::rotl(a + x + (d ^ (b & (c ^ d))), s);
}

inline uint32_t StepG(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s) {
  // (b & (c | d)) | (c & d) is the bitwise majority of b, c and d, the RFC's G, with b entering
  // last.
  return std::rotl(a + x + kRound2 + ((b & (c | d)) | (c & d)), s);
}

inline uint32_t StepH(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s) {
  return std::rotl(a + x + kRound3 + (b ^ (c ^ d)), s);
}

// Compresses one 64-byte block read as sixteen little-endian words; state changes only at the end,
// when the working words are added back.
void CompressBlock(TMd4Traits::TState& state, const uint8_t* p) {
  const auto x = [p](int k) { return LoadLE<uint32_t>(p + 4 * k); };
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

#pragma GCC unroll 4
  // The four variables take turns as the updated word, so each line names the next; round 1 reads
  // the words in order with shifts 3, 7, 11 and 19.
  for (int i = 0; i < 16; i += 4) {
    a = StepF(a, b, c, d, x(i + 0), 3);
    d = StepF(d, a, b, c, x(i + 1), 7);
    c = StepF(c, d, a, b, x(i + 2), 11);
    b = StepF(b, c, d, a, x(i + 3), 19);
  }
  // Round 2 takes the words column by column, round 3 in bit-reversed order.
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) {
    // Pass i reads words i, i + 4, i + 8 and i + 12: i = 1 takes 1, 5, 9 and 13.
    a = StepG(a, b, c, d, x(i + 0), 3);
    d = StepG(d, a, b, c, x(i + 4), 5);
    c = StepG(c, d, a, b, x(i + 8), 9);
    b = StepG(b, c, d, a, x(i + 12), 13);
  }
  // Traced through the offsets 0, 8, 4 and 12, this gives the word order 0, 8, 4, 12, 2, 10, 6,
  // 14, 1, 9, 5, 13, 3, 11, 7, 15.
  constexpr int kReversed[4] = {0, 2, 1, 3};
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) {
    a = StepH(a, b, c, d, x(kReversed[i] + 0), 3);
    d = StepH(d, a, b, c, x(kReversed[i] + 8), 9);
    c = StepH(c, d, a, b, x(kReversed[i] + 4), 11);
    b = StepH(b, c, d, a, x(kReversed[i] + 12), 15);
  }

  // Adding the block's starting words back, modulo 2^32, yields the new chaining value.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

constexpr TKernelVariant<TMdCompressFn<TMd4Traits::TState>> kAll[] = {
    {"portable", 0, Md4CompressPortable},
};

}  // namespace

void Md4CompressPortable(TMd4Traits::TState& state, const uint8_t* blocks, size_t count) {
  // Only whole blocks: count blocks of BlockSize bytes each, and count 0 leaves the state as it
  // was.
  for (; count > 0; --count, blocks += TMd4Traits::BlockSize) CompressBlock(state, blocks);
}

std::span<const TKernelVariant<TMdCompressFn<TMd4Traits::TState>>> TMd4Traits::Variants() {
  static const auto supported = SupportedVariants<TMdCompressFn<TState>>(kAll);
  return supported;
}

// The member argument is ignored: every MD4 hash starts from kInitialState.
TMdStart<TMd4Traits::TState> TMd4Traits::Start(TMember) { return {kInitialState, 16}; }

}  // namespace velk

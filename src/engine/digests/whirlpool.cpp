// Whirlpool (Barreto and Rijmen; the final version of ISO/IEC 10118-3), portable path. Its
// tables are derived at compile time from the S-box: the eight S-box-times-MixRows tables and
// the round constants.
#include "engine/digests/whirlpool.h"

#include <bit>

#include "engine/byte_order.h"
#include "engine/digests/whirlpool_sbox.h"

namespace velk {
namespace {

using TState = TWhirlpoolTraits::TState;
using whirlpool::kRounds;
using whirlpool::kSbox;

// Table k holds S[x] times the MixRows row cir(1, 1, 4, 1, 8, 5, 2, 9), rotated right by k
// bytes, so one round of a row is eight lookups XORed together.
using TTables = std::array<std::array<uint64_t, 256>, 8>;

constexpr TTables MakeTables() {
  TTables t{};
  for (int x = 0; x < 256; ++x) {
    uint64_t v = 0;
    for (const uint8_t m : whirlpool::kMixRow) v = v << 8 | whirlpool::GfMul(kSbox[x], m);
    for (int k = 0; k < 8; ++k) t[k][x] = std::rotr(v, 8 * k);
  }
  return t;
}

alignas(64) constexpr TTables kTables = MakeTables();
static_assert(kTables[0][0] == 0x18186018C07830D8 && kTables[1][0] == 0xD818186018C07830);

// Round r's constant: S-box entries 8r..8r+7 in the first row, zero elsewhere.
constexpr std::array<uint64_t, kRounds> MakeRoundConstants() {
  std::array<uint64_t, kRounds> rc{};
  for (int r = 0; r < kRounds; ++r)
    for (int j = 0; j < 8; ++j) rc[r] = rc[r] << 8 | kSbox[8 * r + j];
  return rc;
}

constexpr std::array<uint64_t, kRounds> kRoundConstants = MakeRoundConstants();
static_assert(kRoundConstants[0] == 0x1823C6E887B8014F);

// SubBytes, ShiftColumns and MixRows of one round: output row i takes byte k of row i - k.
// Fully unrolled, the rows stay in registers (three times the speed of the rolled loops).
// Eight tables beat one table with rotations by a third here.
[[gnu::always_inline]] inline void RoundFunction(const uint64_t* in, uint64_t* out) {
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) {
    uint64_t v = 0;
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) v ^= kTables[k][uint8_t(in[(i - k) & 7] >> (56 - 8 * k))];
    out[i] = v;
  }
}

void CompressBlock(TState& hash, const uint8_t* p) {
  uint64_t block[8], key[8], state[8], next[8];
  for (int i = 0; i < 8; ++i) {
    block[i] = LoadBE<uint64_t>(p + 8 * i);
    key[i] = hash[i];
    state[i] = block[i] ^ key[i];
  }
  for (int r = 0; r < kRounds; ++r) {
    RoundFunction(key, next);
    next[0] ^= kRoundConstants[r];
    for (int i = 0; i < 8; ++i) key[i] = next[i];
    RoundFunction(state, next);
    for (int i = 0; i < 8; ++i) state[i] = next[i] ^ key[i];
  }
  // Miyaguchi-Preneel feed-forward.
  for (int i = 0; i < 8; ++i) hash[i] ^= state[i] ^ block[i];
}

constexpr TState kInitialState = {};

constexpr TKernelVariant<TMdCompressFn<TWhirlpoolTraits::TState>> kAll[] = {
    {"avx512", cfAVX512F | cfAVX512BW, WhirlpoolCompressAvx512},
    {"portable", 0, WhirlpoolCompressPortable},
};

}  // namespace

void WhirlpoolCompressPortable(TState& state, const uint8_t* blocks, size_t count) {
  for (; count > 0; --count, blocks += 64) CompressBlock(state, blocks);
}

std::span<const TKernelVariant<TMdCompressFn<TWhirlpoolTraits::TState>>> TWhirlpoolTraits::Variants() {
  static const auto supported = SupportedVariants<TMdCompressFn<TState>>(kAll);
  return supported;
}

TMdStart<TWhirlpoolTraits::TState> TWhirlpoolTraits::Start(TMember) { return {kInitialState, 64}; }

}  // namespace velk

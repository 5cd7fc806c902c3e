// Keccak-f[1600] with each round written out lane by lane, for processors with BMI1 and BMI2:
// andn computes chi's ~b & c in one instruction (which makes the lane-complementing transform
// unnecessary) and rorx rotates without a copy. Every processor with BMI2 also has BMI1.
#include "engine/byte_order.h"
#include "engine/digests/keccak_constants.h"
#include "engine/digests/keccak_kernels.h"

namespace velk {
namespace {

// Lane names as in the Keccak team's code: rows b, g, k, m, s (y = 0..4) and columns
// a, e, i, o, u (x = 0..4); the value is the lane index x + 5y.
enum : int { ba, be, bi, bo, bu, ga, ge, gi, go, gu, ka, ke, ki, ko, ku, ma, me, mi, mo, mu, sa, se, si, so, su };

// A rotation of internal linkage: an inline library function compiled here with -mbmi2 could
// stand in for the portable file's copy at link time.
[[gnu::always_inline]] inline uint64_t Rotl(uint64_t v, int n) { return v << (n & 63) | v >> (-n & 63); }

// theta's column term added to a lane, then rho's rotation of that lane.
template <int Lane>
[[gnu::always_inline]] inline uint64_t ThetaRho(const uint64_t* a, const uint64_t* d) {
  return Rotl(a[Lane] ^ d[Lane % 5], keccak::kRotations[Lane]);
}

// chi on one output row.
[[gnu::always_inline]] inline void Chi(uint64_t* row, uint64_t b0, uint64_t b1, uint64_t b2, uint64_t b3, uint64_t b4) {
  row[0] = b0 ^ (~b1 & b2);
  row[1] = b1 ^ (~b2 & b3);
  row[2] = b2 ^ (~b3 & b4);
  row[3] = b3 ^ (~b4 & b0);
  row[4] = b4 ^ (~b0 & b1);
}

[[gnu::always_inline]] inline void Round(const uint64_t* a, uint64_t* e, uint64_t rc) {
  uint64_t c[5], d[5];
  for (int x = 0; x < 5; ++x) c[x] = a[x] ^ a[x + 5] ^ a[x + 10] ^ a[x + 15] ^ a[x + 20];
  for (int x = 0; x < 5; ++x) d[x] = c[(x + 4) % 5] ^ Rotl(c[(x + 1) % 5], 1);

  // pi moves lane (x, y) to (y, 2x + 3y): each output row gathers one diagonal of the input.
  Chi(e + ba, ThetaRho<ba>(a, d), ThetaRho<ge>(a, d), ThetaRho<ki>(a, d), ThetaRho<mo>(a, d), ThetaRho<su>(a, d));
  Chi(e + ga, ThetaRho<bo>(a, d), ThetaRho<gu>(a, d), ThetaRho<ka>(a, d), ThetaRho<me>(a, d), ThetaRho<si>(a, d));
  Chi(e + ka, ThetaRho<be>(a, d), ThetaRho<gi>(a, d), ThetaRho<ko>(a, d), ThetaRho<mu>(a, d), ThetaRho<sa>(a, d));
  Chi(e + ma, ThetaRho<bu>(a, d), ThetaRho<ga>(a, d), ThetaRho<ke>(a, d), ThetaRho<mi>(a, d), ThetaRho<so>(a, d));
  Chi(e + sa, ThetaRho<bi>(a, d), ThetaRho<go>(a, d), ThetaRho<ku>(a, d), ThetaRho<ma>(a, d), ThetaRho<se>(a, d));
  e[ba] ^= rc;
}

// All 24 rounds unrolled (two at a time, so the lanes go a -> e -> a without copies): 10%
// faster than the rolled loop. One out-of-line copy serves every rate and keeps the code
// at about 20 KB; its loads and stores of the lanes cost little beside the rounds.
[[gnu::noinline]] void Permute(uint64_t* a) {
  uint64_t e[25];
#pragma GCC unroll 12
  for (int round = 0; round < keccak::kRounds; round += 2) {
    Round(a, e, keccak::kRoundConstants[round]);
    Round(e, a, keccak::kRoundConstants[round + 1]);
  }
}

}  // namespace

void KeccakPermuteBmi2(TKeccakState& state) { Permute(state.Lanes); }

template <size_t Rate>
void KeccakAbsorbBmi2(TKeccakState& state, const uint8_t* blocks, size_t count) {
  for (; count > 0; --count, blocks += Rate) {
    for (size_t i = 0; i < Rate / 8; ++i) state.Lanes[i] ^= LoadLE<uint64_t>(blocks + 8 * i);
    Permute(state.Lanes);
  }
}

template void KeccakAbsorbBmi2<144>(TKeccakState&, const uint8_t*, size_t);
template void KeccakAbsorbBmi2<136>(TKeccakState&, const uint8_t*, size_t);
template void KeccakAbsorbBmi2<128>(TKeccakState&, const uint8_t*, size_t);
template void KeccakAbsorbBmi2<104>(TKeccakState&, const uint8_t*, size_t);
template void KeccakAbsorbBmi2<72>(TKeccakState&, const uint8_t*, size_t);
template void KeccakAbsorbBmi2<168>(TKeccakState&, const uint8_t*, size_t);

}  // namespace velk

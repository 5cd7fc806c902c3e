// Keccak-f[1600] as FIPS 202 section 3.2 states it: theta, rho, pi, chi and iota as loops.
// The portable twin every faster path is checked against.
#include <bit>

#include "engine/byte_order.h"
#include "engine/digests/keccak_constants.h"
#include "engine/digests/keccak_kernels.h"

namespace velk {

using keccak::kRotations;
using keccak::kRoundConstants;

void KeccakPermuteReference(TKeccakState& state) {
  uint64_t* a = state.Lanes;
  for (int round = 0; round < keccak::kRounds; ++round) {
    uint64_t c[5];
    for (int x = 0; x < 5; ++x) c[x] = a[x] ^ a[x + 5] ^ a[x + 10] ^ a[x + 15] ^ a[x + 20];
    for (int x = 0; x < 5; ++x) {
      const uint64_t d = c[(x + 4) % 5] ^ std::rotl(c[(x + 1) % 5], 1);
      for (int y = 0; y < 5; ++y) a[x + 5 * y] ^= d;
    }

    // rho and pi: lane (x, y) moves, rotated, to (y, 2x + 3y).
    uint64_t b[25];
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) b[y + 5 * ((2 * x + 3 * y) % 5)] = std::rotl(a[x + 5 * y], kRotations[x + 5 * y]);

    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x)
        a[x + 5 * y] = b[x + 5 * y] ^ (~b[(x + 1) % 5 + 5 * y] & b[(x + 2) % 5 + 5 * y]);

    a[0] ^= kRoundConstants[round];
  }
}

template <size_t Rate>
void KeccakAbsorbReference(TKeccakState& state, const uint8_t* blocks, size_t count) {
  for (; count > 0; --count, blocks += Rate) {
    for (size_t i = 0; i < Rate / 8; ++i) state.Lanes[i] ^= LoadLE<uint64_t>(blocks + 8 * i);
    KeccakPermuteReference(state);
  }
}

template void KeccakAbsorbReference<144>(TKeccakState&, const uint8_t*, size_t);
template void KeccakAbsorbReference<136>(TKeccakState&, const uint8_t*, size_t);
template void KeccakAbsorbReference<128>(TKeccakState&, const uint8_t*, size_t);
template void KeccakAbsorbReference<104>(TKeccakState&, const uint8_t*, size_t);
template void KeccakAbsorbReference<72>(TKeccakState&, const uint8_t*, size_t);
template void KeccakAbsorbReference<168>(TKeccakState&, const uint8_t*, size_t);

}  // namespace velk

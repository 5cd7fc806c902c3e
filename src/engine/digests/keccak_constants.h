#pragma once
// Keccak-f[1600] constants, computed as FIPS 202 defines them: the rho offsets by the walk of
// section 3.2.2 and the iota round constants from the LFSR rc(t) of section 3.2.5.

#include <array>
#include <cstdint>

namespace velk::keccak {

constexpr int kRounds = 24;

// rc(t) of FIPS 202 Algorithm 5: the output bit of the LFSR x^8 + x^6 + x^5 + x^4 + 1.
constexpr uint64_t LfsrBit(int t) {
  unsigned r = 1;
  for (int i = 0; i < t % 255; ++i) {
    r <<= 1;
    if (r & 0x100) r ^= 0x171;
  }
  return r & 1;
}

constexpr std::array<uint64_t, kRounds> MakeRoundConstants() {
  std::array<uint64_t, kRounds> rc{};
  for (int round = 0; round < kRounds; ++round)
    for (int j = 0; j <= 6; ++j) rc[round] |= LfsrBit(j + 7 * round) << ((1 << j) - 1);
  return rc;
}

// Rotation of lane x + 5y: (t + 1)(t + 2) / 2 mod 64 along the walk (x, y) -> (y, 2x + 3y).
constexpr std::array<int, 25> MakeRotations() {
  std::array<int, 25> rot{};
  int x = 1, y = 0;
  for (int t = 0; t < 24; ++t) {
    rot[x + 5 * y] = (t + 1) * (t + 2) / 2 % 64;
    const int nextY = (2 * x + 3 * y) % 5;
    x = y;
    y = nextY;
  }
  return rot;
}

alignas(64) constexpr std::array<uint64_t, kRounds> kRoundConstants = MakeRoundConstants();
constexpr std::array<int, 25> kRotations = MakeRotations();

static_assert(kRoundConstants[0] == 0x0000000000000001 && kRoundConstants[23] == 0x8000000080008008);
static_assert(kRotations[1] == 1 && kRotations[24] == 14);

}  // namespace velk::keccak

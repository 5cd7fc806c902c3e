#pragma once
// Whirlpool's S-box and field arithmetic, shared by every path. The S-box is built from the
// exponential mini-box E, its inverse and the random mini-box R ("The Whirlpool hashing
// function", section 7.2): u = (hi, lo), a = E[hi], b = E^-1[lo], r = R[a ^ b],
// S[u] = (E[a ^ r], E^-1[b ^ r]).

#include <array>
#include <cstdint>

namespace velk::whirlpool {

constexpr int kRounds = 10;

inline constexpr std::array<uint8_t, 16> kE = {0x1, 0xB, 0x9, 0xC, 0xD, 0x6, 0xF, 0x3,
                                               0xE, 0x8, 0x7, 0x4, 0xA, 0x2, 0x5, 0x0};
inline constexpr std::array<uint8_t, 16> kR = {0x7, 0xC, 0xB, 0xD, 0xE, 0x4, 0x9, 0xF,
                                               0x6, 0x3, 0x8, 0xA, 0x2, 0x5, 0x1, 0x0};

constexpr std::array<uint8_t, 16> Invert(const std::array<uint8_t, 16>& box) {
  std::array<uint8_t, 16> inverse{};
  for (int i = 0; i < 16; ++i) inverse[box[i]] = uint8_t(i);
  return inverse;
}

inline constexpr std::array<uint8_t, 16> kEInverse = Invert(kE);

constexpr std::array<uint8_t, 256> MakeSbox() {
  std::array<uint8_t, 256> s{};
  for (int u = 0; u < 256; ++u) {
    const int a = kE[u >> 4], b = kEInverse[u & 15];
    const int r = kR[a ^ b];
    s[u] = uint8_t(kE[a ^ r] << 4 | kEInverse[b ^ r]);
  }
  return s;
}

inline constexpr std::array<uint8_t, 256> kSbox = MakeSbox();
static_assert(kSbox[0] == 0x18 && kSbox[1] == 0x23 && kSbox[255] == 0x86);

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x^2 + 1.
constexpr uint8_t GfMul(uint8_t a, uint8_t b) {
  uint8_t p = 0;
  for (; b; b >>= 1) {
    if (b & 1) p ^= a;
    a = uint8_t(a << 1 ^ (a & 0x80 ? 0x1D : 0));
  }
  return p;
}

// MixRows multiplies each row by cir(1, 1, 4, 1, 8, 5, 2, 9): output column j gains
// kMixRow[d] times input column j - d.
inline constexpr std::array<uint8_t, 8> kMixRow = {1, 1, 4, 1, 8, 5, 2, 9};

}  // namespace velk::whirlpool

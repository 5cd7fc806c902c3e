#pragma once
// Multipliers for reflected CRCs computed by carry-less multiplication ("folding", then a
// Barrett reduction), derived at compile time from the reflected polynomial.
//
// Bit order: a reflected CRC reads each byte least significant bit first, so the message bit
// read first is the highest power of x. In a 64-bit lane half, bit i holds the coefficient of
// x^(63-i); in a 128-bit lane, bit i holds x^(127-i); a reflected Width-bit register, bit i
// holds x^(Width-1-i).

#include <array>
#include <cstdint>

namespace velk {

// x^d mod P as a reflected Width-bit value: the register of a bitwise CRC after d zero bits,
// started from the value of x^0.
template <unsigned Width>
constexpr uint64_t XPowModP(uint64_t reflectedPoly, unsigned d) {
  uint64_t v = uint64_t{1} << (Width - 1);
  for (; d > 0; --d) v = (v & 1) ? (v >> 1) ^ reflectedPoly : v >> 1;
  return v;
}

// The multiplier that moves a 64-bit lane half d bits forward. The carry-less product of two
// reflected 64-bit values is one bit short of 128, which multiplies it by one more x; hence
// x^(d-1) rather than x^d.
template <unsigned Width>
constexpr uint64_t ClmulShift(uint64_t reflectedPoly, unsigned d) {
  return XPowModP<Width>(reflectedPoly, d - 1) << (64 - Width);
}

// Multipliers for the low and the high half of a 128-bit lane that fold it d bits forward.
template <unsigned Width>
constexpr std::array<uint64_t, 2> FoldPair(uint64_t reflectedPoly, unsigned d) {
  return {ClmulShift<Width>(reflectedPoly, d + 64), ClmulShift<Width>(reflectedPoly, d)};
}

// Barrett reduction constants, both with bit i holding the coefficient of x^(Width-i): the
// leading term sits in bit 0, and for Width 64 the x^0 term falls off the end (the reduction
// makes up for it with one more XOR).
template <unsigned Width>
constexpr uint64_t BarrettPoly(uint64_t reflectedPoly) {
  return (reflectedPoly << 1) | 1;
}

// floor(x^(2 Width) / P) by long division.
template <unsigned Width>
constexpr uint64_t BarrettQuotient(uint64_t reflectedPoly) {
  constexpr uint64_t mask = Width == 64 ? ~uint64_t{0} : (uint64_t{1} << Width) - 1;
  uint64_t normalPoly = 0;  // P without its x^Width term, bit k holding x^k
  for (unsigned i = 0; i < Width; ++i)
    if (reflectedPoly >> i & 1) normalPoly |= uint64_t{1} << (Width - 1 - i);

  uint64_t quotient = 0;
  uint64_t rem = 0;  // the dividend's coefficients just below the leading one
  uint64_t lead = 1;
  for (unsigned degree = 2 * Width; degree >= Width; --degree) {
    const unsigned bit = degree - Width;  // this quotient coefficient is of x^bit
    if (lead && Width - bit < 64) quotient |= uint64_t{1} << (Width - bit);
    if (lead) rem ^= normalPoly;
    lead = rem >> (Width - 1) & 1;
    rem = (rem << 1) & mask;
  }
  return quotient;
}

}  // namespace velk

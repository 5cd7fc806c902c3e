#pragma once
// The SHA-512 round (FIPS 180-4, 4.1.3 and 6.4.2), shared by the portable and the vector paths.
// The functions are static: each path compiles its own copy with its own instruction set,
// so the linker can never hand the portable path a copy that uses BMI2.

#include <bit>
#include <cstdint>

namespace velk {

static inline uint64_t Sha512BigSigma0(uint64_t x) { return std::rotr(x, 28) ^ std::rotr(x, 34) ^ std::rotr(x, 39); }
static inline uint64_t Sha512BigSigma1(uint64_t x) { return std::rotr(x, 14) ^ std::rotr(x, 18) ^ std::rotr(x, 41); }

// One round with the eight working variables passed in rotated order, so no value moves:
// only d and h change. wk is the schedule word plus the round constant.
//
// The rounds form one chain through e, so the new e (d + T1) is summed with the terms that do
// not depend on e first, and Maj uses only b ^ c and b & c, both known a round early.
static inline void Sha512Round(uint64_t a, uint64_t b, uint64_t c, uint64_t& d, uint64_t e, uint64_t f,
                               uint64_t g, uint64_t& h, uint64_t wk) {
  const uint64_t hw = h + wk;
  const uint64_t ch = g ^ (e & (f ^ g));
  const uint64_t sigma1 = Sha512BigSigma1(e);
  const uint64_t maj = (b & c) ^ (a & (b ^ c));
  d = ((d + hw) + ch) + sigma1;
  h = ((hw + ch) + sigma1) + maj + Sha512BigSigma0(a);
}

// Eight rounds, after which the variables are back in their places; wk(i) gives the schedule
// word plus constant of the group's round i.
template <class WkFn>
[[gnu::always_inline]] static inline void Sha512Rounds8(uint64_t& a, uint64_t& b, uint64_t& c, uint64_t& d,
                                                        uint64_t& e, uint64_t& f, uint64_t& g, uint64_t& h,
                                                        WkFn wk) {
  Sha512Round(a, b, c, d, e, f, g, h, wk(0));
  Sha512Round(h, a, b, c, d, e, f, g, wk(1));
  Sha512Round(g, h, a, b, c, d, e, f, wk(2));
  Sha512Round(f, g, h, a, b, c, d, e, wk(3));
  Sha512Round(e, f, g, h, a, b, c, d, wk(4));
  Sha512Round(d, e, f, g, h, a, b, c, wk(5));
  Sha512Round(c, d, e, f, g, h, a, b, wk(6));
  Sha512Round(b, c, d, e, f, g, h, a, wk(7));
}

}  // namespace velk

// RIPEMD-160 (ISO/IEC 10118-3; Dobbertin, Bosselaers and Preneel, 1996). The two independent
// lines are interleaved step by step so that each fills the other's latency.
#include "engine/digests/ripemd160.h"

#include <bit>

#include "engine/byte_order.h"

namespace velk {
namespace {

// ISO/IEC 10118-3, RIPEMD-160: the MD5 initial values and 0xC3D2E1F0.
constexpr TRipemd160Traits::TState kInitialState = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476,
                                                    0xC3D2E1F0};

// The RIPEMD-160 paper, appendix A: message word order r, r' and rotation amounts s, s' of
// the left and right lines, one row of 16 per round, and the additive constants K, K'.
alignas(64) constexpr uint8_t kLeftWord[80] = {
    0, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,  //
    7, 4,  13, 1,  10, 6,  15, 3,  12, 0,  9,  5,  2,  14, 11, 8,   //
    3, 10, 14, 4,  9,  15, 8,  1,  2,  7,  0,  6,  13, 11, 5,  12,  //
    1, 9,  11, 10, 0,  8,  12, 4,  13, 3,  7,  15, 14, 5,  6,  2,   //
    4, 0,  5,  9,  7,  12, 2,  10, 14, 1,  3,  8,  11, 6,  15, 13,
};
alignas(64) constexpr uint8_t kRightWord[80] = {
    5,  14, 7,  0, 9, 2,  11, 4,  13, 6,  15, 8,  1,  10, 3,  12,  //
    6,  11, 3,  7, 0, 13, 5,  10, 14, 15, 8,  12, 4,  9,  1,  2,   //
    15, 5,  1,  3, 7, 14, 6,  9,  11, 8,  12, 2,  10, 0,  4,  13,  //
    8,  6,  4,  1, 3, 11, 15, 0,  5,  12, 2,  13, 9,  7,  10, 14,  //
    12, 15, 10, 4, 1, 5,  8,  7,  6,  2,  13, 14, 0,  3,  9,  11,
};
alignas(64) constexpr uint8_t kLeftShift[80] = {
    11, 14, 15, 12, 5,  8,  7,  9,  11, 13, 14, 15, 6,  7,  9,  8,   //
    7,  6,  8,  13, 11, 9,  7,  15, 7,  12, 15, 9,  11, 7,  13, 12,  //
    11, 13, 6,  7,  14, 9,  13, 15, 14, 8,  13, 6,  5,  12, 7,  5,   //
    11, 12, 14, 15, 14, 15, 9,  8,  9,  14, 5,  6,  8,  6,  5,  12,  //
    9,  15, 5,  11, 6,  8,  13, 12, 5,  12, 13, 14, 11, 8,  5,  6,
};
alignas(64) constexpr uint8_t kRightShift[80] = {
    8,  9,  9,  11, 13, 15, 15, 5,  7,  7,  8,  11, 14, 14, 12, 6,   //
    9,  13, 15, 7,  12, 8,  9,  11, 7,  7,  12, 7,  6,  15, 13, 11,  //
    9,  7,  15, 11, 8,  6,  6,  14, 12, 13, 5,  14, 13, 13, 7,  5,   //
    15, 5,  8,  11, 14, 14, 6,  14, 6,  9,  12, 9,  12, 5,  15, 8,   //
    8,  5,  12, 9,  12, 5,  14, 6,  8,  13, 6,  5,  15, 13, 11, 11,
};
constexpr uint32_t kLeftConstant[5] = {0x00000000, 0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xA953FD4E};
constexpr uint32_t kRightConstant[5] = {0x50A28BE6, 0x5C4DD124, 0x6D703EF3, 0x7A6D76E9, 0x00000000};

// The five boolean functions; the left line uses them in order, the right line in reverse.
template <int N>
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) {
  if constexpr (N == 0) return x ^ y ^ z;
  else if constexpr (N == 1) return z ^ (x & (y ^ z));  // (x & y) | (~x & z)
  else if constexpr (N == 2) return (x | ~y) ^ z;
  else if constexpr (N == 3) return y ^ (z & (x ^ y));  // (x & z) | (y & ~z)
  else return x ^ (y | ~z);
}

struct TLine {
  uint32_t A, B, C, D, E;
};

template <int N>
inline void Step(TLine& l, uint32_t word, uint32_t constant, int shift) {
  const uint32_t t = std::rotl(l.A + F<N>(l.B, l.C, l.D) + word + constant, shift) + l.E;
  l = {l.E, t, l.B, std::rotl(l.C, 10), l.D};
}

template <int Round>
inline void Rounds(TLine& left, TLine& right, const uint32_t (&x)[16]) {
#pragma GCC unroll 16
  for (int i = Round * 16; i < Round * 16 + 16; ++i) {
    Step<Round>(left, x[kLeftWord[i]], kLeftConstant[Round], kLeftShift[i]);
    Step<4 - Round>(right, x[kRightWord[i]], kRightConstant[Round], kRightShift[i]);
  }
}

void CompressBlock(TRipemd160Traits::TState& h, const uint8_t* p) {
  uint32_t x[16];
  for (int i = 0; i < 16; ++i) x[i] = LoadLE<uint32_t>(p + 4 * i);
  TLine left = {h[0], h[1], h[2], h[3], h[4]};
  TLine right = left;
  Rounds<0>(left, right, x);
  Rounds<1>(left, right, x);
  Rounds<2>(left, right, x);
  Rounds<3>(left, right, x);
  Rounds<4>(left, right, x);
  const uint32_t t = h[1] + left.C + right.D;
  h[1] = h[2] + left.D + right.E;
  h[2] = h[3] + left.E + right.A;
  h[3] = h[4] + left.A + right.B;
  h[4] = h[0] + left.B + right.C;
  h[0] = t;
}

constexpr TKernelVariant<TMdCompressFn<TRipemd160Traits::TState>> kAll[] = {
    {"portable", 0, Ripemd160CompressPortable},
};

}  // namespace

void Ripemd160CompressPortable(TRipemd160Traits::TState& state, const uint8_t* blocks, size_t count) {
  for (; count > 0; --count, blocks += TRipemd160Traits::BlockSize) CompressBlock(state, blocks);
}

std::span<const TKernelVariant<TMdCompressFn<TRipemd160Traits::TState>>> TRipemd160Traits::Variants() {
  static const auto supported = SupportedVariants<TMdCompressFn<TState>>(kAll);
  return supported;
}

TMdStart<TRipemd160Traits::TState> TRipemd160Traits::Start(TMember) { return {kInitialState, 20}; }

}  // namespace velk

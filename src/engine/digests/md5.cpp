// MD5 (RFC 1321). One compression is a single chain of 64 dependent steps, so each step is
// arranged to put as few operations as possible between one chaining word and the next.
#include "engine/digests/md5.h"

#include <bit>

#include "engine/byte_order.h"

namespace velk {
namespace {

// RFC 1321, 3.3.
constexpr TMd5Traits::TState kInitialState = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};

// RFC 1321, 3.4: T[i] = floor(2^32 * |sin(i + 1)|).
alignas(64) constexpr uint32_t kT[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

// Every step is b + rotl(a + f(b, c, d) + X[k] + T[i], s) and only b arrives late: a, the
// message word, the constant and any part of f without b are summed while b is computed.

inline uint32_t StepF(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t xt, int s) {
  return b + std::rotl(a + xt + (d ^ (b & (c ^ d))), s);
}

// G = (b & d) | (c & ~d): the two terms never share a set bit, so the OR is an addition and
// c & ~d joins the early sum, leaving one AND on the critical path.
inline uint32_t StepG(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t xt, int s) {
  return b + std::rotl(a + xt + (c & ~d) + (b & d), s);
}

inline uint32_t StepH(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t xt, int s) {
  return b + std::rotl(a + xt + (b ^ (c ^ d)), s);
}

inline uint32_t StepI(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t xt, int s) {
  return b + std::rotl(a + xt + (c ^ (b | ~d)), s);
}

void CompressBlock(TMd5Traits::TState& state, const uint8_t* p) {
  const auto x = [p](int k) { return LoadLE<uint32_t>(p + 4 * k); };
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

#pragma GCC unroll 4
  for (int i = 0; i < 16; i += 4) {
    a = StepF(a, b, c, d, x(i + 0) + kT[i + 0], 7);
    d = StepF(d, a, b, c, x(i + 1) + kT[i + 1], 12);
    c = StepF(c, d, a, b, x(i + 2) + kT[i + 2], 17);
    b = StepF(b, c, d, a, x(i + 3) + kT[i + 3], 22);
  }
#pragma GCC unroll 4
  for (int i = 0; i < 16; i += 4) {
    a = StepG(a, b, c, d, x((5 * i + 1) & 15) + kT[16 + i], 5);
    d = StepG(d, a, b, c, x((5 * i + 6) & 15) + kT[17 + i], 9);
    c = StepG(c, d, a, b, x((5 * i + 11) & 15) + kT[18 + i], 14);
    b = StepG(b, c, d, a, x((5 * i + 16) & 15) + kT[19 + i], 20);
  }
#pragma GCC unroll 4
  for (int i = 0; i < 16; i += 4) {
    a = StepH(a, b, c, d, x((3 * i + 5) & 15) + kT[32 + i], 4);
    d = StepH(d, a, b, c, x((3 * i + 8) & 15) + kT[33 + i], 11);
    c = StepH(c, d, a, b, x((3 * i + 11) & 15) + kT[34 + i], 16);
    b = StepH(b, c, d, a, x((3 * i + 14) & 15) + kT[35 + i], 23);
  }
#pragma GCC unroll 4
  for (int i = 0; i < 16; i += 4) {
    a = StepI(a, b, c, d, x((7 * i) & 15) + kT[48 + i], 6);
    d = StepI(d, a, b, c, x((7 * i + 7) & 15) + kT[49 + i], 10);
    c = StepI(c, d, a, b, x((7 * i + 14) & 15) + kT[50 + i], 15);
    b = StepI(b, c, d, a, x((7 * i + 21) & 15) + kT[51 + i], 21);
  }

  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

constexpr TKernelVariant<TMdCompressFn<TMd5Traits::TState>> kAll[] = {
    {"portable", 0, Md5CompressPortable},
};

}  // namespace

void Md5CompressPortable(TMd5Traits::TState& state, const uint8_t* blocks, size_t count) {
  for (; count > 0; --count, blocks += TMd5Traits::BlockSize) CompressBlock(state, blocks);
}

std::span<const TKernelVariant<TMdCompressFn<TMd5Traits::TState>>> TMd5Traits::Variants() {
  static const auto supported = SupportedVariants<TMdCompressFn<TState>>(kAll);
  return supported;
}

TMdStart<TMd5Traits::TState> TMd5Traits::Start(TMember) { return {kInitialState, 16}; }

}  // namespace velk

// SHA-224 and SHA-256 (FIPS 180-4, 6.2 and 6.3), the portable path.
#include "engine/digests/sha256.h"

#include <bit>
#include <cstring>

#include "engine/byte_order.h"

namespace velk {
namespace {

// FIPS 180-4, 5.3.2 (SHA-224) and 5.3.3 (SHA-256).
constexpr TSha256Traits::TState kInitialState224 = {0xC1059ED8, 0x367CD507, 0x3070DD17, 0xF70E5939,
                                                    0xFFC00B31, 0x68581511, 0x64F98FA7, 0xBEFA4FA4};
constexpr TSha256Traits::TState kInitialState256 = {0x6A09E667, 0xBB67AE85, 0x3C6EF372, 0xA54FF53A,
                                                    0x510E527F, 0x9B05688C, 0x1F83D9AB, 0x5BE0CD19};

// FIPS 180-4, 4.1.2.
inline uint32_t BigSigma0(uint32_t x) { return std::rotr(x, 2) ^ std::rotr(x, 13) ^ std::rotr(x, 22); }
inline uint32_t BigSigma1(uint32_t x) { return std::rotr(x, 6) ^ std::rotr(x, 11) ^ std::rotr(x, 25); }
inline uint32_t SmallSigma0(uint32_t x) { return std::rotr(x, 7) ^ std::rotr(x, 18) ^ (x >> 3); }
inline uint32_t SmallSigma1(uint32_t x) { return std::rotr(x, 17) ^ std::rotr(x, 19) ^ (x >> 10); }

// One round with the eight working variables passed in rotated order, so no value moves:
// only d and h change.
inline void Round(uint32_t a, uint32_t b, uint32_t c, uint32_t& d, uint32_t e, uint32_t f, uint32_t g,
                  uint32_t& h, uint32_t wk) {
  // t1 = h + (W[t] + K[t]) + Sigma1(e) + Ch(e, f, g), with Ch written as g ^ (e & (f ^ g)).
  const uint32_t t1 = h + wk + BigSigma1(e) + (g ^ (e & (f ^ g)));
  // d becomes the new e and h the new a; the caller shifts the argument order by one for the next
  // round, so after eight rounds each name is back in place, which is why the loop advances by 8.
  d += t1;
  // Maj(a, b, c) written as b ^ ((a ^ b) & (b ^ c)): when a equals b it yields b, otherwise c.
  h = t1 + BigSigma0(a) + (b ^ ((a ^ b) & (b ^ c)));
}

void CompressBlock(TSha256Traits::TState& state, const uint8_t* p) {
  uint32_t w[16];
  for (int i = 0; i < 16; ++i) w[i] = LoadBE<uint32_t>(p + 4 * i);
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  uint32_t e = state[4], f = state[5], g = state[6], h = state[7];

  // The schedule is kept as a ring of 16 words, each computed just before its round.
#pragma GCC unroll 8
  for (int t = 0; t < 64; t += 8) {
    // Rounds 0-15 use the loaded words directly; from 16 on each slot still holds W[i-16], so
    // adding the other three terms turns it into W[i].
    if (t >= 16) {
#pragma GCC unroll 8
      // Slots must be filled in increasing order: W[i] reads W[i-2], which for i >= t + 2 was
      // written earlier in this same loop.
      for (int i = t; i < t + 8; ++i)
        w[i & 15] += SmallSigma1(w[(i - 2) & 15]) + w[(i - 7) & 15] + SmallSigma0(w[(i - 15) & 15]);
    }
    const uint32_t* k = kSha256RoundConstants + t;
    Round(a, b, c, d, e, f, g, h, w[(t + 0) & 15] + k[0]);
    Round(h, a, b, c, d, e, f, g, w[(t + 1) & 15] + k[1]);
    Round(g, h, a, b, c, d, e, f, w[(t + 2) & 15] + k[2]);
    Round(f, g, h, a, b, c, d, e, w[(t + 3) & 15] + k[3]);
    Round(e, f, g, h, a, b, c, d, w[(t + 4) & 15] + k[4]);
    Round(d, e, f, g, h, a, b, c, w[(t + 5) & 15] + k[5]);
    Round(c, d, e, f, g, h, a, b, w[(t + 6) & 15] + k[6]);
    Round(b, c, d, e, f, g, h, a, w[(t + 7) & 15] + k[7]);
  }

  // Adds the working variables back into the chaining value, modulo 2^32.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
  state[5] += f;
  state[6] += g;
  state[7] += h;
}

// Fastest first; Init takes the first entry this processor supports, and the portable one is last.
constexpr TKernelVariant<TMdCompressFn<TSha256Traits::TState>> kAll[] = {
    {"shani", cfSHA | cfSSSE3 | cfSSE41, Sha256CompressShaNi},
    {"portable", 0, Sha256CompressPortable},
};

}  // namespace

void Sha256CompressPortable(TSha256Traits::TState& state, const uint8_t* blocks, size_t count) {
  for (; count > 0; --count, blocks += TSha256Traits::BlockSize) CompressBlock(state, blocks);
}

std::span<const TKernelVariant<TMdCompressFn<TSha256Traits::TState>>> TSha256Traits::Variants() {
  static const auto supported = SupportedVariants<TMdCompressFn<TState>>(kAll);
  return supported;
}

TMdStart<TSha256Traits::TState> TSha256Traits::Start(TMember outputBytes) {
  // An output length of 28 selects the SHA-224 initial value and any other the SHA-256 one; the
  // length itself becomes OutputBytes, so 28 yields seven of the eight words.
  return {outputBytes == 28 ? kInitialState224 : kInitialState256, size_t(outputBytes)};
}

}  // namespace velk

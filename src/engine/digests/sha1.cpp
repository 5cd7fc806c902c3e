// SHA-1 (FIPS 180-4, 6.1), the portable path.
#include "engine/digests/sha1.h"

#include <bit>

#include "engine/byte_order.h"

namespace velk {
namespace {

// FIPS 180-4, 5.3.1.
constexpr TSha1Traits::TState kInitialState = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};

// FIPS 180-4, 4.2.1.
constexpr uint32_t kK[4] = {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};

// FIPS 180-4, 4.1.1: Ch, Parity, Maj, Parity.
template <int N>
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) {
  // Steps 0-19 use Ch in a form with one fewer operation; N of 1 and 3 both fall through to
  // Parity.
  if constexpr (N == 0) return z ^ (x & (y ^ z));
  else if constexpr (N == 2) return (x & y) | (z & (x | y));
  else return x ^ y ^ z;
}

struct TWorking {
  uint32_t A, B, C, D, E;
};

template <int N>
inline void Step(TWorking& v, uint32_t w) {
  const uint32_t t = std::rotl(v.A, 5) + F<N>(v.B, v.C, v.D) + v.E + kK[N] + w;
  // The new word enters as A and the rest shift down one place, B rotated left by 30 on its way to
  // C.
  v = {t, v.A, std::rotl(v.B, 30), v.C, v.D};
}

// The schedule is kept as a ring of 16 words, computed just before its step.
template <int N>
inline void Steps20(TWorking& v, uint32_t (&w)[16]) {
#pragma GCC unroll 20
  for (int t = 20 * N; t < 20 * N + 20; ++t) {
    // From step 16 on, slot t & 15 still holds W[t-16]; for t = 20, slot 4 becomes W[20] from
    // slots 1, 12 and 6 (W[17], W[12], W[6]) and its old W[4].
    if (t >= 16)
      w[t & 15] = std::rotl(w[(t - 3) & 15] ^ w[(t - 8) & 15] ^ w[(t - 14) & 15] ^ w[t & 15], 1);
    Step<N>(v, w[t & 15]);
  }
}

void CompressBlock(TSha1Traits::TState& h, const uint8_t* p) {
  uint32_t w[16];
  for (int i = 0; i < 16; ++i) w[i] = LoadBE<uint32_t>(p + 4 * i);
  TWorking v = {h[0], h[1], h[2], h[3], h[4]};
  Steps20<0>(v, w);
  Steps20<1>(v, w);
  Steps20<2>(v, w);
  Steps20<3>(v, w);
  // Each working word is added back to its chaining word, modulo 2^32.
  h[0] += v.A;
  h[1] += v.B;
  h[2] += v.C;
  h[3] += v.D;
  h[4] += v.E;
}

// Fastest first: the SHA-extension path heads the list and the portable one, needing no features,
// ends it.
constexpr TKernelVariant<TMdCompressFn<TSha1Traits::TState>> kAll[] = {
    {"shani", cfSHA | cfSSSE3 | cfSSE41, Sha1CompressShaNi},
    {"portable", 0, Sha1CompressPortable},
};

}  // namespace

void Sha1CompressPortable(TSha1Traits::TState& state, const uint8_t* blocks, size_t count) {
  for (; count > 0; --count, blocks += TSha1Traits::BlockSize) CompressBlock(state, blocks);
}

std::span<const TKernelVariant<TMdCompressFn<TSha1Traits::TState>>> TSha1Traits::Variants() {
  static const auto supported = SupportedVariants<TMdCompressFn<TState>>(kAll);
  return supported;
}

// All 20 output bytes, so every chaining word is output.
TMdStart<TSha1Traits::TState> TSha1Traits::Start(TMember) { return {kInitialState, 20}; }

}  // namespace velk

// SHA-384, SHA-512, SHA-512/224 and SHA-512/256 (FIPS 180-4, 6.4 to 6.7), the portable path.
#include "engine/digests/sha512.h"

#include <bit>
#include <cstring>

#include "engine/byte_order.h"
#include "engine/digests/sha512_round.h"

namespace velk {
namespace {

// FIPS 180-4, 5.3.4 (SHA-384), 5.3.5 (SHA-512), 5.3.6.1 (SHA-512/224), 5.3.6.2 (SHA-512/256).
constexpr TSha512Traits::TState kInitialState384 = {
    0xCBBB9D5DC1059ED8, 0x629A292A367CD507, 0x9159015A3070DD17, 0x152FECD8F70E5939,
    0x67332667FFC00B31, 0x8EB44A8768581511, 0xDB0C2E0D64F98FA7, 0x47B5481DBEFA4FA4};
constexpr TSha512Traits::TState kInitialState512 = {
    0x6A09E667F3BCC908, 0xBB67AE8584CAA73B, 0x3C6EF372FE94F82B, 0xA54FF53A5F1D36F1,
    0x510E527FADE682D1, 0x9B05688C2B3E6C1F, 0x1F83D9ABFB41BD6B, 0x5BE0CD19137E2179};
constexpr TSha512Traits::TState kInitialState512t224 = {
    0x8C3D37C819544DA2, 0x73E1996689DCD4D6, 0x1DFAB7AE32FF9C82, 0x679DD514582F9FCF,
    0x0F6D2B697BD44DA8, 0x77E36F7304C48942, 0x3F9D85A86A1D36C8, 0x1112E6AD91D692A1};
constexpr TSha512Traits::TState kInitialState512t256 = {
    0x22312194FC2BF72C, 0x9F555FA3C84C64C2, 0x2393B86B6F53B151, 0x963877195940EABD,
    0x96283EE2A88EFFE3, 0xBE5E1E2553863992, 0x2B0199FC2C85B8AA, 0x0EB72DDC81C52CA2};

// Maps the output length to its member's initial value; 64 and any unlisted length fall to
// SHA-512.
const TSha512Traits::TState& InitialState(int outputBytes) {
  switch (outputBytes) {
    case 28: return kInitialState512t224;
    case 32: return kInitialState512t256;
    case 48: return kInitialState384;
    default: return kInitialState512;
  }
}

// FIPS 180-4, 4.1.3.
inline uint64_t SmallSigma0(uint64_t x) { return std::rotr(x, 1) ^ std::rotr(x, 8) ^ (x >> 7); }
inline uint64_t SmallSigma1(uint64_t x) { return std::rotr(x, 19) ^ std::rotr(x, 61) ^ (x >> 6); }

// Compresses one 128-byte block: sixteen big-endian 64-bit words expanded over 80 rounds, then
// added back to the state.
void CompressBlock(TSha512Traits::TState& state, const uint8_t* p) {
  uint64_t w[16];
  for (int i = 0; i < 16; ++i) w[i] = LoadBE<uint64_t>(p + 8 * i);
  uint64_t a = state[0], b = state[1], c = state[2], d = state[3];
  uint64_t e = state[4], f = state[5], g = state[6], h = state[7];

  // The schedule is kept as a ring of 16 words, each computed just before its round.
#pragma GCC unroll 10
  for (int t = 0; t < 80; t += 8) {
    // From round 16 on each ring slot still holds W[i-16]; adding the sigma terms and W[i-7] turns
    // it into W[i], e.g. slot 0 at i = 16 becomes W[16] from W[14], W[9] and W[1].
    if (t >= 16) {
#pragma GCC unroll 8
      // Increasing order matters: W[i] reads W[i-2], written two iterations earlier in this loop
      // once i >= t + 2.
      for (int i = t; i < t + 8; ++i)
        w[i & 15] += SmallSigma1(w[(i - 2) & 15]) + w[(i - 7) & 15] + SmallSigma0(w[(i - 15) & 15]);
    }
    // The lambda yields W[t+i] + K[t+i] for i from 0 to 7; ten passes of 8 cover the 80 rounds,
    // matching the unroll count.
    Sha512Rounds8(a, b, c, d, e, f, g, h, [&](int i) { return w[(t + i) & 15] + kSha512RoundConstants[t + i]; });
  }

  // Feed-forward: each working variable is added to its chaining word, modulo 2^64.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
  state[5] += f;
  state[6] += g;
  state[7] += h;
}

// Fastest first: AVX-512, then AVX2, both also needing BMI2, with the portable path, needing
// nothing, last.
constexpr TKernelVariant<TMdCompressFn<TSha512Traits::TState>> kAll[] = {
    {"avx512", cfAVX512F | cfAVX512BW | cfBMI2, Sha512CompressAvx512},
    {"avx2", cfAVX2 | cfBMI2, Sha512CompressAvx2},
    {"portable", 0, Sha512CompressPortable},
};

}  // namespace

// Processes count blocks in order, advancing 128 bytes each; a count of zero leaves the state
// unchanged.
void Sha512CompressPortable(TSha512Traits::TState& state, const uint8_t* blocks, size_t count) {
  for (; count > 0; --count, blocks += TSha512Traits::BlockSize) CompressBlock(state, blocks);
}

std::span<const TKernelVariant<TMdCompressFn<TSha512Traits::TState>>> TSha512Traits::Variants() {
  static const auto supported = SupportedVariants<TMdCompressFn<TState>>(kAll);
  return supported;
}

TMdStart<TSha512Traits::TState> TSha512Traits::Start(TMember outputBytes) {
  return {InitialState(outputBytes), size_t(outputBytes)};
}

}  // namespace velk

#pragma once
// Whirlpool, the final version adopted in ISO/IEC 10118-3: 64-byte blocks, a 512-bit state of
// eight big-endian row words, and a 256-bit big-endian length field.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/digests/merkle_damgard.h"
#include "engine/kernel_variant.h"

namespace velk {

struct TWhirlpoolTraits {
  using TState = std::array<uint64_t, 8>;
  static constexpr size_t BlockSize = 64;
  static constexpr size_t LengthFieldSize = 32;
  static constexpr bool BigEndian = true;
};

struct TWhirlpoolContext {
  using TCompressFn = TMerkleDamgard<TWhirlpoolTraits>::TCompressFn;
  static constexpr size_t OutputBytes = 64;

  TMerkleDamgard<TWhirlpoolTraits> Md;

  // Paths this processor can run, fastest first; the portable one is always last.
  static std::span<const TKernelVariant<TCompressFn>> Variants();

  void Init() { Init(Variants().front().Function); }
  // Starts with a chosen compress path (tests run every variant).
  void Init(TCompressFn compress);
  void Update(const uint8_t* data, size_t n) { Md.Update(data, n); }
  // totalBytes is the length of the whole message; writes OutputBytes bytes.
  void Final(uint64_t totalBytes, uint8_t* out);
};

void WhirlpoolCompressPortable(TWhirlpoolTraits::TState& state, const uint8_t* blocks, size_t count);
// The state in one AVX-512 register (whirlpool_avx512.cpp).
void WhirlpoolCompressAvx512(TWhirlpoolTraits::TState& state, const uint8_t* blocks, size_t count);

}  // namespace velk

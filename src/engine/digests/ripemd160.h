#pragma once
// RIPEMD-160 (ISO/IEC 10118-3): 64-byte blocks, five 32-bit chaining words, little-endian throughout.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/digests/merkle_damgard.h"
#include "engine/kernel_variant.h"

namespace velk {

struct TRipemd160Traits {
  using TState = std::array<uint32_t, 5>;
  static constexpr size_t BlockSize = 64;
  static constexpr size_t LengthFieldSize = 8;
  static constexpr bool BigEndian = false;
};

struct TRipemd160Context {
  using TCompressFn = TMerkleDamgard<TRipemd160Traits>::TCompressFn;
  static constexpr size_t OutputBytes = 20;

  TMerkleDamgard<TRipemd160Traits> Md;

  // Paths this processor can run, fastest first; the portable one is always last.
  static std::span<const TKernelVariant<TCompressFn>> Variants();

  void Init() { Init(Variants().front().Function); }
  // Starts with a chosen compress path (tests run every variant).
  void Init(TCompressFn compress);
  void Update(const uint8_t* data, size_t n) { Md.Update(data, n); }
  // totalBytes is the length of the whole message; writes OutputBytes bytes.
  void Final(uint64_t totalBytes, uint8_t* out);
};

void Ripemd160CompressPortable(TRipemd160Traits::TState& state, const uint8_t* blocks, size_t count);

}  // namespace velk

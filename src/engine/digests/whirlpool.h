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
  using TMember = TOnlyMember;
  static constexpr size_t BlockSize = 64;
  static constexpr size_t LengthFieldSize = 32;
  static constexpr bool BigEndian = true;
  static TMdStart<TState> Start(TMember);
  static std::span<const TKernelVariant<TMdCompressFn<TState>>> Variants();
};

using TWhirlpoolContext = TMerkleDamgard<TWhirlpoolTraits>;

void WhirlpoolCompressPortable(TWhirlpoolTraits::TState& state, const uint8_t* blocks, size_t count);
// The state in one AVX-512 register (whirlpool_avx512.cpp).
void WhirlpoolCompressAvx512(TWhirlpoolTraits::TState& state, const uint8_t* blocks, size_t count);

}  // namespace velk

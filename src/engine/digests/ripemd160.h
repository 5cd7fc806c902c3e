/*
 * Declares RIPEMD-160 as a TMerkleDamgard instance with five 32-bit words; TRipemd160Context runs
 * the portable compress function through the generic update, padding and output.
 */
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
  using TMember = TOnlyMember;
  static constexpr size_t BlockSize = 64;
  static constexpr size_t LengthFieldSize = 8;
  static constexpr bool BigEndian = false;
  // Returns the initial value with 20 output bytes, so Final writes all five words.
  static TMdStart<TState> Start(TMember);
  static std::span<const TKernelVariant<TMdCompressFn<TState>>> Variants();
};

using TRipemd160Context = TMerkleDamgard<TRipemd160Traits>;

void Ripemd160CompressPortable(TRipemd160Traits::TState& state, const uint8_t* blocks, size_t count);

}  // namespace velk

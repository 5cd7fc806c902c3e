/*
 * Describes MD4 to the generic TMerkleDamgard driver through a traits struct, which TMd4Context
 * instantiates; the driver reads the sizes and byte order from it and gets its start state from
 * Start and its compress function from Variants.
 */
#pragma once
// MD4 (RFC 1320): 64-byte blocks, four 32-bit chaining words, little-endian throughout.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/digests/merkle_damgard.h"
#include "engine/kernel_variant.h"

namespace velk {

struct TMd4Traits {
  using TState = std::array<uint32_t, 4>;
  using TMember = TOnlyMember;
  static constexpr size_t BlockSize = 64;
  static constexpr size_t LengthFieldSize = 8;
  static constexpr bool BigEndian = false;
  static TMdStart<TState> Start(TMember);
  static std::span<const TKernelVariant<TMdCompressFn<TState>>> Variants();
};

using TMd4Context = TMerkleDamgard<TMd4Traits>;

void Md4CompressPortable(TMd4Traits::TState& state, const uint8_t* blocks, size_t count);

}  // namespace velk

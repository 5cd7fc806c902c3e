#pragma once
// SHA-1 (FIPS 180-4): 64-byte blocks, five 32-bit chaining words, big-endian throughout.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/digests/merkle_damgard.h"
#include "engine/kernel_variant.h"

namespace velk {

struct TSha1Traits {
  using TState = std::array<uint32_t, 5>;
  using TMember = TOnlyMember;
  static constexpr size_t BlockSize = 64;
  static constexpr size_t LengthFieldSize = 8;
  static constexpr bool BigEndian = true;
  static TMdStart<TState> Start(TMember);
  static std::span<const TKernelVariant<TMdCompressFn<TState>>> Variants();
};

using TSha1Context = TMerkleDamgard<TSha1Traits>;

void Sha1CompressPortable(TSha1Traits::TState& state, const uint8_t* blocks, size_t count);
// With the SHA extensions (sha1_shani.cpp).
void Sha1CompressShaNi(TSha1Traits::TState& state, const uint8_t* blocks, size_t count);

}  // namespace velk

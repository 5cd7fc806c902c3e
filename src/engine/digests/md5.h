/*
 * Declares MD5 as an instance of TMerkleDamgard: the traits fix 64-byte blocks and little-endian
 * words, and TMd5Context buffers input, pads and runs the compress path Variants() lists first.
 */
#pragma once
// MD5 (RFC 1321): 64-byte blocks, four 32-bit chaining words, little-endian throughout.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/digests/merkle_damgard.h"
#include "engine/kernel_variant.h"

namespace velk {

struct TMd5Traits {
  using TState = std::array<uint32_t, 4>;
  using TMember = TOnlyMember;
  static constexpr size_t BlockSize = 64;
  // The message bit length fills the last 8 bytes of the final block.
  static constexpr size_t LengthFieldSize = 8;
  static constexpr bool BigEndian = false;
  static TMdStart<TState> Start(TMember);
  static std::span<const TKernelVariant<TMdCompressFn<TState>>> Variants();
};

using TMd5Context = TMerkleDamgard<TMd5Traits>;

void Md5CompressPortable(TMd5Traits::TState& state, const uint8_t* blocks, size_t count);

}  // namespace velk

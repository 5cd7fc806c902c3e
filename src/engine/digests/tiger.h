#pragma once
// Tiger (Anderson and Biham, 1996; three passes, 192-bit output) and Tiger2, which differs
// only in the first padding byte (0x80 instead of 0x01). 64-byte blocks, little-endian.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/digests/merkle_damgard.h"
#include "engine/kernel_variant.h"

namespace velk {

constexpr uint8_t kTigerPad = 0x01;
constexpr uint8_t kTiger2Pad = 0x80;

struct TTigerTraits {
  using TState = std::array<uint64_t, 3>;
  using TMember = uint8_t;  // the first padding byte: kTigerPad or kTiger2Pad
  static constexpr size_t BlockSize = 64;
  static constexpr size_t LengthFieldSize = 8;
  static constexpr bool BigEndian = false;
  static TMdStart<TState> Start(TMember padByte);
  static std::span<const TKernelVariant<TMdCompressFn<TState>>> Variants();
};

using TTigerContext = TMerkleDamgard<TTigerTraits>;

void TigerCompress(TTigerTraits::TState& state, const uint8_t* blocks, size_t count);

}  // namespace velk

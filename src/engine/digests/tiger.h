#pragma once
// Tiger (Anderson and Biham, 1996; three passes, 192-bit output) and Tiger2, which differs
// only in the first padding byte (0x80 instead of 0x01). 64-byte blocks, little-endian.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/digests/merkle_damgard.h"

namespace velk {

struct TTigerTraits {
  using TState = std::array<uint64_t, 3>;
  static constexpr size_t BlockSize = 64;
  static constexpr size_t LengthFieldSize = 8;
  static constexpr bool BigEndian = false;
};

struct TTigerContext {
  static constexpr size_t OutputBytes = 24;

  TMerkleDamgard<TTigerTraits> Md;

  void Init(bool tiger2);
  void Update(const uint8_t* data, size_t n) { Md.Update(data, n); }
  // totalBytes is the length of the whole message; writes OutputBytes bytes.
  void Final(uint64_t totalBytes, uint8_t* out);
};

void TigerCompress(TTigerTraits::TState& state, const uint8_t* blocks, size_t count);

}  // namespace velk

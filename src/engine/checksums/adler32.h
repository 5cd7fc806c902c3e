#pragma once
// Adler-32 (RFC 1950): two sums modulo 65521, B in the high half of the register.

#include "engine/checksums/checksum_context.h"

namespace velk {

struct TAdler32Family {
  using TRegister = uint32_t;
  using TOutput = uint32_t;
  using TFn = TRegister (*)(TRegister reg, const uint8_t* data, size_t n);
  static constexpr TRegister InitialValue = 1;
  static constexpr TRegister FinalXor = 0;
  // Paths this processor can run, fastest first; the portable one is always last.
  static std::span<const TKernelVariant<TFn>> Variants();
};

// Advances the raw register over n bytes (no initial value, no final XOR).
uint32_t Adler32Portable(uint32_t reg, const uint8_t* data, size_t n);
// The same with the sums kept in vector lanes: 16 bytes per step (SSSE3), 32 (AVX2) and 64
// (AVX-512BW).
uint32_t Adler32Ssse3(uint32_t reg, const uint8_t* data, size_t n);
uint32_t Adler32Avx2(uint32_t reg, const uint8_t* data, size_t n);
uint32_t Adler32Avx512(uint32_t reg, const uint8_t* data, size_t n);

using TAdler32Context = TChecksumContext<TAdler32Family>;

}  // namespace velk

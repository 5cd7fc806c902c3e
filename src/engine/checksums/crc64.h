#pragma once
// CRC-64/XZ: the ECMA-182 polynomial, reflected 0xC96C5795D7870F42.

#include "engine/checksums/checksum_context.h"

namespace velk {

struct TCrc64Family {
  using TRegister = uint64_t;
  using TOutput = uint64_t;
  using TFn = TRegister (*)(TRegister reg, const uint8_t* data, size_t n);
  static constexpr TRegister InitialValue = ~uint64_t{0};
  static constexpr TRegister FinalXor = ~uint64_t{0};
  static constexpr uint64_t ReflectedPoly = 0xC96C5795D7870F42u;
  // Paths this processor can run, fastest first; the portable one is always last.
  static std::span<const TKernelVariant<TFn>> Variants();
};

// Advances the raw register over n bytes (no initial value, no final XOR).
uint64_t Crc64Portable(uint64_t reg, const uint8_t* data, size_t n);
// The same by carry-less multiplication: 128-bit lanes (PCLMULQDQ) and 512-bit registers
// (AVX-512 VPCLMULQDQ).
uint64_t Crc64Pclmul(uint64_t reg, const uint8_t* data, size_t n);
uint64_t Crc64Vpclmul(uint64_t reg, const uint8_t* data, size_t n);

using TCrc64Context = TChecksumContext<TCrc64Family>;

}  // namespace velk

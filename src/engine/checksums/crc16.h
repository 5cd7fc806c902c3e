#pragma once
// CRC-16/ARC: reflected polynomial 0xA001, initial value 0, no final XOR.

#include "engine/checksums/checksum_context.h"

namespace velk {

struct TCrc16Family {
  using TRegister = uint32_t;
  using TOutput = uint16_t;
  using TFn = TRegister (*)(TRegister reg, const uint8_t* data, size_t n);
  static constexpr TRegister InitialValue = 0;
  static constexpr TRegister FinalXor = 0;
  static constexpr uint32_t ReflectedPoly = 0xA001u;
  // Paths this processor can run, fastest first; the portable one is always last.
  static std::span<const TKernelVariant<TFn>> Variants();
};

// Advances the raw register over n bytes (no initial value, no final XOR).
uint32_t Crc16Portable(uint32_t reg, const uint8_t* data, size_t n);
// The same by carry-less multiplication: 128-bit lanes (PCLMULQDQ) and 512-bit registers
// (AVX-512 VPCLMULQDQ).
uint32_t Crc16Pclmul(uint32_t reg, const uint8_t* data, size_t n);
uint32_t Crc16Vpclmul(uint32_t reg, const uint8_t* data, size_t n);

using TCrc16Context = TChecksumContext<TCrc16Family>;

}  // namespace velk

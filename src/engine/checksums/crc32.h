#pragma once
// CRC-32/ISO-HDLC, the zlib and ZIP CRC: reflected polynomial 0xEDB88320.

#include "engine/checksums/checksum_context.h"

namespace velk {

struct TCrc32Family {
  using TRegister = uint32_t;
  using TOutput = uint32_t;
  using TFn = TRegister (*)(TRegister reg, const uint8_t* data, size_t n);
  static constexpr TRegister InitialValue = 0xFFFFFFFFu;
  static constexpr TRegister FinalXor = 0xFFFFFFFFu;
  static constexpr uint32_t ReflectedPoly = 0xEDB88320u;
  // Paths this processor can run, fastest first; the portable one is always last.
  static std::span<const TKernelVariant<TFn>> Variants();
};

// Advances the raw register over n bytes (no initial value, no final XOR).
uint32_t Crc32Portable(uint32_t reg, const uint8_t* data, size_t n);
// The same by carry-less multiplication: 128-bit lanes (PCLMULQDQ) and 512-bit registers
// (AVX-512 VPCLMULQDQ).
uint32_t Crc32Pclmul(uint32_t reg, const uint8_t* data, size_t n);
uint32_t Crc32Vpclmul(uint32_t reg, const uint8_t* data, size_t n);

using TCrc32Context = TChecksumContext<TCrc32Family>;

}  // namespace velk

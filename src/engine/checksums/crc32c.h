#pragma once
// CRC-32C/ISCSI (Castagnoli): reflected polynomial 0x82F63B78, the polynomial of the SSE4.2 crc32 instruction.

#include "engine/checksums/checksum_context.h"

namespace velk {

struct TCrc32cFamily {
  using TRegister = uint32_t;
  using TOutput = uint32_t;
  using TFn = TRegister (*)(TRegister reg, const uint8_t* data, size_t n);
  static constexpr TRegister InitialValue = 0xFFFFFFFFu;
  static constexpr TRegister FinalXor = 0xFFFFFFFFu;
  static constexpr uint32_t ReflectedPoly = 0x82F63B78u;
  // Paths this processor can run, fastest first; the single-stream one is always last.
  static std::span<const TKernelVariant<TFn>> Variants();
};

// Advances the raw register over n bytes with one stream of the crc32 instruction. VELK
// requires SSE4.2, so this is the baseline every faster path is checked against.
uint32_t Crc32cSse42(uint32_t reg, const uint8_t* data, size_t n);
// The same with three streams of the instruction at once, and by carry-less multiplication on
// 512-bit registers (AVX-512 VPCLMULQDQ).
uint32_t Crc32cSse42ThreeWay(uint32_t reg, const uint8_t* data, size_t n);
uint32_t Crc32cVpclmul(uint32_t reg, const uint8_t* data, size_t n);

using TCrc32cContext = TChecksumContext<TCrc32cFamily>;

}  // namespace velk

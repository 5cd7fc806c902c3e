/*
 * Gives CRC-16/ARC its portable path, the 32-bit reflected slicing-by-8 routine with tables built
 * at compile time from the 16-bit polynomial, and picks the paths this processor supports.
 */
#include "engine/checksums/crc16.h"

#include "engine/checksums/crc_slicing.h"

namespace velk {
namespace {

alignas(64) constexpr TCrcTables<uint32_t> kTables = MakeReflectedCrcTables<uint32_t>(TCrc16Family::ReflectedPoly);

// Fastest first; slicing-by-8 asks for no feature, so it is the fallback.
constexpr TKernelVariant<TCrc16Family::TFn> kAll[] = {
    {"avx512-vpclmulqdq", cfAVX512F | cfAVX512VL | cfVPCLMULQDQ | cfPCLMUL, Crc16Vpclmul},
    {"pclmulqdq", cfPCLMUL | cfSSE41, Crc16Pclmul},
    {"slicing-by-8", 0, Crc16Portable},
};

}  // namespace

uint32_t Crc16Portable(uint32_t reg, const uint8_t* data, size_t n) { return ReflectedCrc32Slicing8(reg, data, n, kTables); }

std::span<const TKernelVariant<TCrc16Family::TFn>> TCrc16Family::Variants() {
  static const auto supported = SupportedVariants<TFn>(kAll);  // one list per family
  return supported;
}

}  // namespace velk

/*
 * Gives CRC-32 its portable path, reflected slicing-by-8 with compile-time tables for 0xEDB88320,
 * and keeps the paths this processor supports, fastest first.
 */
#include "engine/checksums/crc32.h"

#include "engine/checksums/crc_slicing.h"

namespace velk {
namespace {

alignas(64) constexpr TCrcTables<uint32_t> kTables = MakeReflectedCrcTables<uint32_t>(TCrc32Family::ReflectedPoly);

constexpr TKernelVariant<TCrc32Family::TFn> kAll[] = {
    {"avx512-vpclmulqdq", cfAVX512F | cfAVX512VL | cfVPCLMULQDQ | cfPCLMUL, Crc32Vpclmul},
    {"pclmulqdq", cfPCLMUL | cfSSE41, Crc32Pclmul},
    {"slicing-by-8", 0, Crc32Portable},
};

}  // namespace

uint32_t Crc32Portable(uint32_t reg, const uint8_t* data, size_t n) { return ReflectedCrc32Slicing8(reg, data, n, kTables); }

// Built on the first call; TChecksumContext::Active takes its front entry once.
std::span<const TKernelVariant<TCrc32Family::TFn>> TCrc32Family::Variants() {
  static const auto supported = SupportedVariants<TFn>(kAll);  // one list per family
  return supported;
}

}  // namespace velk

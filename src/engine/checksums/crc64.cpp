/*
 * Builds the CRC-64 slicing-by-8 tables at compile time from the reflected polynomial, and lists
 * the kernels fastest first. Variants filters that list once, on its first call, down to what this
 * processor supports.
 */
#include "engine/checksums/crc64.h"

#include "engine/checksums/crc_slicing.h"

namespace velk {
namespace {

alignas(64) constexpr TCrcTables<uint64_t> kTables = MakeReflectedCrcTables<uint64_t>(TCrc64Family::ReflectedPoly);

// The portable entry requires no features, so it survives any filter and stays last.
constexpr TKernelVariant<TCrc64Family::TFn> kAll[] = {
    {"avx512-vpclmulqdq", cfAVX512F | cfAVX512VL | cfVPCLMULQDQ | cfPCLMUL, Crc64Vpclmul},
    {"pclmulqdq", cfPCLMUL | cfSSE41, Crc64Pclmul},
    {"slicing-by-8", 0, Crc64Portable},
};

}  // namespace

uint64_t Crc64Portable(uint64_t reg, const uint8_t* data, size_t n) { return ReflectedCrc64Slicing8(reg, data, n, kTables); }

std::span<const TKernelVariant<TCrc64Family::TFn>> TCrc64Family::Variants() {
  static const auto supported = SupportedVariants<TFn>(kAll);  // one list per family
  return supported;
}

}  // namespace velk

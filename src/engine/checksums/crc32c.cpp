/*
 * Keeps the CRC-32C paths this processor supports, fastest first. No table is built here, because
 * every path uses the crc32 instruction, which fixes the polynomial.
 */
#include "engine/checksums/crc32c.h"

namespace velk {
namespace {

constexpr TKernelVariant<TCrc32cFamily::TFn> kAll[] = {
    {"avx512-vpclmulqdq", cfAVX512F | cfAVX512VL | cfVPCLMULQDQ | cfPCLMUL, Crc32cVpclmul},
    {"sse4.2-3way", cfSSE42 | cfPCLMUL, Crc32cSse42ThreeWay},
    {"sse4.2", cfSSE42, Crc32cSse42},
};

}  // namespace

std::span<const TKernelVariant<TCrc32cFamily::TFn>> TCrc32cFamily::Variants() {
  static const auto supported = SupportedVariants<TFn>(kAll);  // one list per family
  return supported;
}

}  // namespace velk

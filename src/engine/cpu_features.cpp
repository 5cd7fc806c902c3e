/*
 * Reads CPUID leaves 1 and 7 once and caches the result in a function-local static. AVX-class bits
 * count only when XCR0 shows the operating system saves those registers. The remaining functions
 * turn a feature mask into a message or a list of path names, and count the processors in the
 * affinity mask.
 */
#include "engine/cpu_features.h"

#include <cpuid.h>
#include <sched.h>

namespace velk {
namespace {

uint64_t ReadXcr0() {
  uint32_t eax, edx;
  // XGETBV with ECX 0 reads XCR0; it is reached only when OSXSAVE is set, as the instruction
  // faults otherwise.
  __asm__ volatile("xgetbv" : "=a"(eax), "=d"(edx) : "c"(0));
  return (uint64_t{edx} << 32) | eax;
}

uint32_t DetectFeatures() {
  unsigned a, b, c, d;
  // Without leaf 1 the mask is empty, so every kernel falls back to its portable path.
  if (!__get_cpuid(1, &a, &b, &c, &d)) return 0;
  uint32_t f = 0;
  if (d & bit_SSE2) f |= cfSSE2;
  if (c & bit_SSSE3) f |= cfSSSE3;
  if (c & bit_SSE4_1) f |= cfSSE41;
  if (c & bit_SSE4_2) f |= cfSSE42;
  if (c & bit_PCLMUL) f |= cfPCLMUL;

  // AVX registers are usable only when the OS saves them: OSXSAVE, then XCR0.
  const bool osxsave = (c & bit_OSXSAVE) != 0;
  const uint64_t xcr0 = osxsave ? ReadXcr0() : 0;
  // XCR0 bits 1 and 2 are the SSE and AVX state; 0xE0 adds the opmask, upper-ZMM and high-ZMM
  // state that AVX-512 needs.
  const bool ymm = (xcr0 & 0x6) == 0x6;
  const bool zmm = ymm && (xcr0 & 0xE0) == 0xE0;
  if (ymm && (c & bit_AVX)) f |= cfAVX;

  unsigned a7, b7, c7, d7;
  if (__get_cpuid_count(7, 0, &a7, &b7, &c7, &d7)) {
    if (ymm && (b7 & bit_AVX2)) f |= cfAVX2;
    if (b7 & bit_BMI2) f |= cfBMI2;
    if (b7 & bit_SHA) f |= cfSHA;
    if (zmm && (b7 & bit_AVX512F)) f |= cfAVX512F;
    if (zmm && (b7 & bit_AVX512VL)) f |= cfAVX512VL;
    if (zmm && (b7 & bit_AVX512BW)) f |= cfAVX512BW;
    if (ymm && (c7 & bit_VPCLMULQDQ)) f |= cfVPCLMULQDQ;
  }
  return f;
}

}  // namespace

uint32_t CpuFeatures() {
  // A static local is initialised once, even when the first calls race.
  static const uint32_t features = DetectFeatures();
  return features;
}

std::string_view UnsupportedCpuMessage(uint32_t features) {
  return (features & cfSSE42) ? std::string_view() : "A CPU that supports the SSE4.2 instruction set is required.";
}

std::string FastPathNames(uint32_t features) {
  // Each name stands for the features its kernels require together (see each family's variants).
  static constexpr struct {
    const char* Name;
    uint32_t Required;
  } kPaths[] = {
      {"SHA-NI", cfSHA | cfSSSE3 | cfSSE41},
      {"AVX-512", cfAVX512F},
      {"VPCLMULQDQ", cfAVX512F | cfAVX512VL | cfVPCLMULQDQ | cfPCLMUL},
      {"AVX2", cfAVX2},
      {"PCLMULQDQ", cfPCLMUL | cfSSE41},
      {"BMI2", cfBMI2},
  };
  std::string names;
  for (const auto& path : kPaths) {
    // A name is listed only when all its bits are present: cfAVX512F without cfVPCLMULQDQ yields
    // "AVX-512" but not "VPCLMULQDQ".
    if ((features & path.Required) != path.Required) continue;
    if (!names.empty()) names += ", ";
    names += path.Name;
  }
  return names;
}

int ProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // If the affinity query fails, or somehow reports zero, the count is 1.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int count = CPU_COUNT(&set);
  return count > 0 ? count : 1;
}

}  // namespace velk

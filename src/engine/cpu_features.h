#pragma once
// The processors the program runs on: their features, read once with CPUID (and XGETBV for the
// AVX-class register state), and how many of them the process may use. Kernels pick their
// fastest path from the features; the start-up SSE4.2 check reads them too. A run starts a
// worker per processor unless told otherwise.

#include <cstdint>
#include <string>
#include <string_view>

namespace velk {

enum TCpuFeature : uint32_t {
  cfSSE2 = 1u << 0,
  cfSSSE3 = 1u << 1,
  cfSSE41 = 1u << 2,
  cfSSE42 = 1u << 3,
  cfPCLMUL = 1u << 4,
  cfAVX = 1u << 5,
  cfAVX2 = 1u << 6,
  cfBMI2 = 1u << 7,
  cfSHA = 1u << 8,
  cfAVX512F = 1u << 9,
  cfAVX512VL = 1u << 10,
  cfAVX512BW = 1u << 11,
  cfVPCLMULQDQ = 1u << 12,
};

// The features of this processor that the operating system also enables.
uint32_t CpuFeatures();

// True when every feature in `mask` is present.
inline bool CpuHas(uint32_t mask) { return (CpuFeatures() & mask) == mask; }

// Logical processors this process may run on; at least 1.
int ProcessorCount();

// What velk and velk-cli stop with at start on a processor with `features`: their kernels'
// portable paths take SSE4.2 for granted. Empty where the processor has it.
std::string_view UnsupportedCpuMessage(uint32_t features);

// The fast paths the kernels take with `features`, most notable first, for people to read:
// "SHA-NI, AVX-512, VPCLMULQDQ, AVX2, PCLMULQDQ, BMI2". Empty when every kernel runs portable code.
std::string FastPathNames(uint32_t features);

}  // namespace velk

/*
 * Checks what the CPU feature masks turn into: which fast-path names a mask enables and in what
 * order, the message for an unsupported processor, and that the processor count is positive.
 */
#include <gtest/gtest.h>

#include "engine/cpu_features.h"

namespace velk {
namespace {

TEST(CpuFeatures, FastPathNamesNeedEveryFeatureOfTheirKernels) {
  EXPECT_EQ(FastPathNames(0), "");
  EXPECT_EQ(FastPathNames(cfSHA), "");  // SHA-NI kernels also need SSSE3 and SSE4.1
  EXPECT_EQ(FastPathNames(cfSHA | cfSSSE3 | cfSSE41 | cfPCLMUL), "SHA-NI, PCLMULQDQ");
  EXPECT_EQ(FastPathNames(cfSHA | cfSSSE3 | cfSSE41 | cfAVX512F | cfAVX512VL | cfVPCLMULQDQ | cfPCLMUL | cfAVX2),
            "SHA-NI, AVX-512, VPCLMULQDQ, AVX2, PCLMULQDQ");
}

TEST(CpuFeatures, OnlyAProcessorWithoutSse42IsTurnedAway) {
  // Every bit except SSE4.2, so its absence alone must produce the message.
  const uint32_t allButSse42 = ~uint32_t(cfSSE42);
  EXPECT_EQ(UnsupportedCpuMessage(allButSse42), "A CPU that supports the SSE4.2 instruction set is required.");
  EXPECT_EQ(UnsupportedCpuMessage(0), UnsupportedCpuMessage(allButSse42));
  EXPECT_EQ(UnsupportedCpuMessage(cfSSE42), "");
}

TEST(ProcessorCount, AtLeastOne) { EXPECT_GE(ProcessorCount(), 1); }

}  // namespace
}  // namespace velk

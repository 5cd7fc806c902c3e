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

}  // namespace
}  // namespace velk

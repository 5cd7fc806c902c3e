#pragma once
// Every kernel family lists its implementations, fastest first and the portable one last.
// The family's context uses the first one this processor supports, chosen once; tests and
// benchmarks walk the whole list so each path is checked against its portable twin.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/cpu_features.h"

namespace velk {

template <class Fn>
struct TKernelVariant {
  const char* Name;
  uint32_t RequiredFeatures;  // TCpuFeature mask
  Fn Function;
};

// The variants of `all` that this processor can run, in their listed order. Each family
// keeps the result in a static of its own Variants() function.
template <class Fn>
std::vector<TKernelVariant<Fn>> SupportedVariants(std::span<const TKernelVariant<Fn>> all) {
  std::vector<TKernelVariant<Fn>> result;
  for (const auto& v : all)
    if (CpuHas(v.RequiredFeatures)) result.push_back(v);
  return result;
}

}  // namespace velk

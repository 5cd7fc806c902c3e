#pragma once
// Reproducible test inputs: a 251-byte cycle (no power-of-two period, so block boundaries
// never line up with it) and a seeded pseudo-random generator.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velk::test {

std::vector<uint8_t> CyclePattern(size_t n);
std::vector<uint8_t> RandomBytes(size_t n, uint64_t seed);

}  // namespace velk::test

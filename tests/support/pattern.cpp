/*
 * Builds reproducible inputs: a byte cycle 0 to 250, and bytes from a seeded 64-bit Mersenne
 * Twister.
 */
#include "support/pattern.h"

#include <random>

namespace velk::test {

std::vector<uint8_t> CyclePattern(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = uint8_t(i % 251);
  return v;
}

std::vector<uint8_t> RandomBytes(size_t n, uint64_t seed) {
  std::mt19937_64 gen(seed);
  std::vector<uint8_t> v(n);
  // Each output's top byte.
  for (size_t i = 0; i < n; ++i) v[i] = uint8_t(gen() >> 56);
  return v;
}

}  // namespace velk::test

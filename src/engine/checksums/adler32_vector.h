#pragma once
// Adler-32 over whole vectors of bytes, for the SIMD siblings. Each includer supplies a vector
// type V with: kBytes, TVec, Zero(), Load(p), Add32(x, y), ByteSums(v) (the bytes summed into
// 32-bit lanes), WeightedSums(v) (each byte times kBytes minus its index, summed into 32-bit
// lanes) and Total(x) (all 32-bit lanes added in 64 bits: their sum may not fit in 32).

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/checksums/adler32.h"

namespace velk {
// Internal linkage on purpose: each including file is compiled for its own instruction set,
// and one inline copy shared by the linker could carry instructions this processor lacks.
namespace {

template <class V>
struct TAdler32Vector {
  static constexpr uint64_t kModulus = 65521;
  // Vector steps between reductions. The lanes that add up earlier steps for B grow fastest:
  // a lane sums at most 8 bytes of 255 per step, so after k steps it holds at most
  // 2040 * k(k-1)/2, which must stay below 2^32.
  static constexpr uint64_t kSteps = 1024;
  static_assert(2040 * kSteps * (kSteps - 1) / 2 < (uint64_t{1} << 32));
  // The first two bytes of a vector carry the largest weights, and their sum is one int16.
  static_assert(255 * (2 * V::kBytes - 1) < 32768);

  static uint32_t Update(uint32_t reg, const uint8_t* p, size_t n) {
    uint64_t a = reg & 0xFFFF;
    uint64_t b = reg >> 16;
    while (n >= V::kBytes) {
      const size_t steps = std::min<size_t>(n / V::kBytes, kSteps);
      typename V::TVec sums = V::Zero();      // bytes seen, for A
      typename V::TVec earlier = V::Zero();   // `sums` before each step: each counts kBytes times in B
      typename V::TVec weighted = V::Zero();  // each byte's weight within its own step, for B
      for (size_t i = 0; i < steps; ++i, p += V::kBytes) {
        const typename V::TVec v = V::Load(p);
        earlier = V::Add32(earlier, sums);
        sums = V::Add32(sums, V::ByteSums(v));
        weighted = V::Add32(weighted, V::WeightedSums(v));
      }
      n -= steps * V::kBytes;
      b += steps * V::kBytes * a + V::kBytes * V::Total(earlier) + V::Total(weighted);
      a += V::Total(sums);
      a %= kModulus;
      b %= kModulus;
    }
    return Adler32Portable(static_cast<uint32_t>(b << 16 | a), p, n);
  }
};

}  // namespace
}  // namespace velk

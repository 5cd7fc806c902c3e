#include "engine/measures/entropy.h"

#include <cmath>
#include <cstring>

#include "engine/byte_order.h"

namespace velk {

void TEntropyContext::Init() { std::memset(Counts, 0, sizeof Counts); }

void TEntropyContext::Update(const uint8_t* p, size_t n) {
  for (; n >= 8; n -= 8, p += 8) {
    const uint64_t w = LoadLE<uint64_t>(p);
    ++Counts[0][w & 0xFF];
    ++Counts[1][(w >> 8) & 0xFF];
    ++Counts[2][(w >> 16) & 0xFF];
    ++Counts[3][(w >> 24) & 0xFF];
    ++Counts[4][(w >> 32) & 0xFF];
    ++Counts[5][(w >> 40) & 0xFF];
    ++Counts[6][(w >> 48) & 0xFF];
    ++Counts[7][w >> 56];
  }
  for (; n > 0; --n) ++Counts[0][*p++];
}

double TEntropyContext::Bits() const {
  uint64_t frequency[256] = {};
  uint64_t n = 0;
  for (int v = 0; v < 256; ++v) {
    for (int k = 0; k < 8; ++k) frequency[v] += Counts[k][v];
    n += frequency[v];
  }
  if (n == 0) return 0.0;
  double h = 0.0;
  // Summed in byte-value order: floating-point addition is not associative, and this order
  // fixes the last of the sixteen decimals shown.
  for (const uint64_t f : frequency) {
    if (f == 0) continue;
    const double p = double(f) / double(n);
    h -= p * std::log2(p);
  }
  return h;
}

}  // namespace velk

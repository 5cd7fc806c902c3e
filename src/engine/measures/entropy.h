#pragma once
// Byte entropy of a file in bits per byte (Shannon), from 0 (one repeated byte value) to 8
// (every value equally often).

#include <cstddef>
#include <cstdint>

namespace velk {

class TEntropyContext {
 public:
  void Init();
  void Update(const uint8_t* data, size_t n);
  // The entropy of the bytes absorbed since Init.
  double Bits() const;

 private:
  // Eight sub-histograms: the byte at position k of each group of eight counts in Counts[k], so
  // consecutive increments rarely wait on the same counter; a block's last 0..7 bytes count in
  // Counts[0].
  alignas(64) uint64_t Counts[8][256];
};

}  // namespace velk

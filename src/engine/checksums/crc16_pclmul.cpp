// CRC-16/ARC by carry-less multiplication on 128-bit lanes; compiled with -mpclmul -msse4.1 alone.
#include "engine/checksums/crc16.h"
#include "engine/checksums/crc_fold_pclmul.h"

namespace velk {

// The 16-bit CRC rides on the 32-bit code with the polynomial P * x^16: M * x^32 mod (P * x^16)
// is x^16 * (M * x^16 mod P), so the 32-bit register holds the 16-bit one unchanged in its low
// half, and P * x^16 reflected in 32 bits is P reflected in 16.
uint32_t Crc16Pclmul(uint32_t reg, const uint8_t* data, size_t n) {
  return TClmulCrc<32, TCrc16Family::ReflectedPoly>::Update(reg, data, n, Crc16Portable);
}

}  // namespace velk

// CRC-16/ARC, CRC-32 and CRC-64 by carry-less multiplication on 128-bit lanes; compiled with
// -mpclmul -msse4.1 alone.
#include "engine/checksums/crc16.h"
#include "engine/checksums/crc32.h"
#include "engine/checksums/crc64.h"
#include "engine/checksums/crc_fold_pclmul.h"

namespace velk {

// The 16-bit CRC rides on the 32-bit code with the polynomial P * x^16: M * x^32 mod (P * x^16)
// is x^16 * (M * x^16 mod P), so the 32-bit register holds the 16-bit one unchanged in its low
// half, and P * x^16 reflected in 32 bits is P reflected in 16.
uint32_t Crc16Pclmul(uint32_t reg, const uint8_t* data, size_t n) {
  return TClmulCrc<32, TCrc16Family::ReflectedPoly>::Update(reg, data, n, Crc16Portable);
}

uint32_t Crc32Pclmul(uint32_t reg, const uint8_t* data, size_t n) {
  return TClmulCrc<32, TCrc32Family::ReflectedPoly>::Update(reg, data, n, Crc32Portable);
}

uint64_t Crc64Pclmul(uint64_t reg, const uint8_t* data, size_t n) {
  return TClmulCrc<64, TCrc64Family::ReflectedPoly>::Update(reg, data, n, Crc64Portable);
}

}  // namespace velk

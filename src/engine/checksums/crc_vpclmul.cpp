// CRC-16/ARC, CRC-32, CRC-32C and CRC-64 by carry-less multiplication on 512-bit registers;
// compiled with the AVX-512 and VPCLMULQDQ flags alone.
#include "engine/checksums/crc16.h"
#include "engine/checksums/crc32.h"
#include "engine/checksums/crc32c.h"
#include "engine/checksums/crc64.h"
#include "engine/checksums/crc_fold_vpclmul.h"

namespace velk {

// The 16-bit CRC rides on the 32-bit code with the polynomial P * x^16, as on 128-bit lanes
// (see crc_pclmul.cpp).
uint32_t Crc16Vpclmul(uint32_t reg, const uint8_t* data, size_t n) {
  return TVpclmulCrc<32, TCrc16Family::ReflectedPoly>::Update(reg, data, n, Crc16Portable);
}

uint32_t Crc32Vpclmul(uint32_t reg, const uint8_t* data, size_t n) {
  return TVpclmulCrc<32, TCrc32Family::ReflectedPoly>::Update(reg, data, n, Crc32Portable);
}

// Carry-less multiplication on 512-bit registers outruns even several streams of the crc32
// instruction.
uint32_t Crc32cVpclmul(uint32_t reg, const uint8_t* data, size_t n) {
  return TVpclmulCrc<32, TCrc32cFamily::ReflectedPoly>::Update(reg, data, n, Crc32cSse42);
}

uint64_t Crc64Vpclmul(uint64_t reg, const uint8_t* data, size_t n) {
  return TVpclmulCrc<64, TCrc64Family::ReflectedPoly>::Update(reg, data, n, Crc64Portable);
}

}  // namespace velk

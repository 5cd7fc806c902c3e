// CRC-64 by carry-less multiplication on 512-bit registers; compiled with the AVX-512 and
// VPCLMULQDQ flags alone.
#include "engine/checksums/crc64.h"
#include "engine/checksums/crc_fold_vpclmul.h"

namespace velk {

uint64_t Crc64Vpclmul(uint64_t reg, const uint8_t* data, size_t n) {
  return TVpclmulCrc<64, TCrc64Family::ReflectedPoly>::Update(reg, data, n, Crc64Portable);
}

}  // namespace velk

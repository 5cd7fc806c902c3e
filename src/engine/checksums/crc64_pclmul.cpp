// CRC-64 by carry-less multiplication on 128-bit lanes; compiled with -mpclmul -msse4.1 alone.
#include "engine/checksums/crc64.h"
#include "engine/checksums/crc_fold_pclmul.h"

namespace velk {

uint64_t Crc64Pclmul(uint64_t reg, const uint8_t* data, size_t n) {
  return TClmulCrc<64, TCrc64Family::ReflectedPoly>::Update(reg, data, n, Crc64Portable);
}

}  // namespace velk

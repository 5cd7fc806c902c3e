// CRC-32C by carry-less multiplication on 512-bit registers, which outruns even several
// streams of the crc32 instruction; compiled with the AVX-512 and VPCLMULQDQ flags alone.
#include "engine/checksums/crc32c.h"
#include "engine/checksums/crc_fold_vpclmul.h"

namespace velk {

uint32_t Crc32cVpclmul(uint32_t reg, const uint8_t* data, size_t n) {
  return TVpclmulCrc<32, TCrc32cFamily::ReflectedPoly>::Update(reg, data, n, Crc32cSse42);
}

}  // namespace velk

// CRC-32 by carry-less multiplication on 512-bit registers; compiled with the AVX-512 and
// VPCLMULQDQ flags alone.
#include "engine/checksums/crc32.h"
#include "engine/checksums/crc_fold_vpclmul.h"

namespace velk {

uint32_t Crc32Vpclmul(uint32_t reg, const uint8_t* data, size_t n) {
  return TVpclmulCrc<32, TCrc32Family::ReflectedPoly>::Update(reg, data, n, Crc32Portable);
}

}  // namespace velk

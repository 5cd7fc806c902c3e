// CRC-32 by carry-less multiplication on 128-bit lanes; compiled with -mpclmul -msse4.1 alone.
#include "engine/checksums/crc32.h"
#include "engine/checksums/crc_fold_pclmul.h"

namespace velk {

uint32_t Crc32Pclmul(uint32_t reg, const uint8_t* data, size_t n) {
  return TClmulCrc<32, TCrc32Family::ReflectedPoly>::Update(reg, data, n, Crc32Portable);
}

}  // namespace velk

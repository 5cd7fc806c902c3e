// CRC-32C with one stream of the SSE4.2 crc32 instruction; compiled with -msse4.2 alone.
#include <nmmintrin.h>

#include "engine/byte_order.h"
#include "engine/checksums/crc32c.h"

namespace velk {

uint32_t Crc32cSse42(uint32_t reg, const uint8_t* p, size_t n) {
  uint64_t crc = reg;
  for (; n >= 8; n -= 8, p += 8) crc = _mm_crc32_u64(crc, LoadLE<uint64_t>(p));
  uint32_t c = static_cast<uint32_t>(crc);
  for (; n > 0; --n) c = _mm_crc32_u8(c, *p++);
  return c;
}

}  // namespace velk

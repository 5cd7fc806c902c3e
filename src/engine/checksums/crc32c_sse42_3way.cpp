// CRC-32C with three interleaved streams of the SSE4.2 crc32 instruction, joined by carry-less
// multiplication; compiled with -msse4.2 -mpclmul alone.
#include <immintrin.h>

#include "engine/byte_order.h"
#include "engine/checksums/crc32c.h"
#include "engine/checksums/crc_fold_constants.h"

namespace velk {
namespace {

// The multiplier that moves a stream's register over the `bytes` that follow it. The crc32
// instruction that reduces the carry-less product multiplies by x^32 and the product itself
// by one more x, hence 33 bits fewer.
constexpr uint64_t ShiftOver(size_t bytes) { return XPowModP<32>(TCrc32cFamily::ReflectedPoly, 8 * bytes - 33); }

// The crc32 instruction takes three cycles but starts one every cycle, so three independent
// streams over consecutive thirds of a block keep it busy. Advances reg, p and n over the
// whole blocks of 3 * Stream bytes.
template <size_t Stream>
uint32_t ThreeStreams(uint32_t reg, const uint8_t*& p, size_t& n) {
  constexpr uint64_t overOne = ShiftOver(Stream);
  constexpr uint64_t overTwo = ShiftOver(2 * Stream);
  const __m128i k = _mm_set_epi64x(static_cast<int64_t>(overOne), static_cast<int64_t>(overTwo));
  uint64_t c0 = reg;
  for (; n >= 3 * Stream; n -= 3 * Stream, p += 3 * Stream) {
    uint64_t c1 = 0;
    uint64_t c2 = 0;
    for (size_t i = 0; i < Stream - 8; i += 8) {
      c0 = _mm_crc32_u64(c0, LoadLE<uint64_t>(p + i));
      c1 = _mm_crc32_u64(c1, LoadLE<uint64_t>(p + Stream + i));
      c2 = _mm_crc32_u64(c2, LoadLE<uint64_t>(p + 2 * Stream + i));
    }
    c0 = _mm_crc32_u64(c0, LoadLE<uint64_t>(p + Stream - 8));
    c1 = _mm_crc32_u64(c1, LoadLE<uint64_t>(p + 2 * Stream - 8));
    // The first two registers, moved to the end of the block, enter the third stream's last
    // word: the instruction is linear in register and data together.
    const __m128i regs = _mm_set_epi64x(static_cast<int64_t>(c1), static_cast<int64_t>(c0));
    const __m128i moved = _mm_xor_si128(_mm_clmulepi64_si128(regs, k, 0x00), _mm_clmulepi64_si128(regs, k, 0x11));
    c0 = _mm_crc32_u64(c2, LoadLE<uint64_t>(p + 3 * Stream - 8) ^ static_cast<uint64_t>(_mm_cvtsi128_si64(moved)));
  }
  return static_cast<uint32_t>(c0);
}

}  // namespace

uint32_t Crc32cSse42ThreeWay(uint32_t reg, const uint8_t* p, size_t n) {
  // Long streams make the join rare; the shorter ones take what is left of a block.
  reg = ThreeStreams<8192>(reg, p, n);
  reg = ThreeStreams<512>(reg, p, n);
  reg = ThreeStreams<64>(reg, p, n);
  return Crc32cSse42(reg, p, n);
}

}  // namespace velk

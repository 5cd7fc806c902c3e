#pragma once
// Reflected CRCs of 32 and 64 bits by carry-less multiplication on 512-bit registers (four
// 128-bit lanes each): four registers folded 2048 bits forward at a time, merged into one
// lane, then finished by the 128-bit code. Include only from files compiled with
// -mavx512f -mavx512vl -mvpclmulqdq -mpclmul.

#include "engine/checksums/crc_fold_pclmul.h"

namespace velk {
// Internal linkage for the same reason as in crc_fold_pclmul.h.
namespace {

template <unsigned Width, uint64_t ReflectedPoly>
struct TVpclmulCrc {
  using TLane = TClmulCrc<Width, ReflectedPoly>;
  using TRegister = typename TLane::TRegister;
  using TTail = typename TLane::TTail;

  // The multipliers that fold every lane Distance bits forward, worked out by the compiler.
  template <unsigned Distance>
  static __m512i FoldBy() {
    constexpr auto k = FoldPair<Width>(ReflectedPoly, Distance);
    constexpr auto lo = static_cast<int64_t>(k[0]);
    constexpr auto hi = static_cast<int64_t>(k[1]);
    return _mm512_set_epi64(hi, lo, hi, lo, hi, lo, hi, lo);
  }
  static __m512i Load(const uint8_t* p) { return _mm512_loadu_si512(p); }

  // Each lane of x moved forward by the distance of k, XORed with d.
  static __m512i FoldXor(__m512i x, __m512i k, __m512i d) {
    return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(x, k, 0x00), _mm512_clmulepi64_epi128(x, k, 0x11), d,
                                     0x96);
  }

  // The four lanes of z merged into the position of the last one.
  static __m128i MergeLanes(__m512i z) {
    constexpr auto k384 = FoldPair<Width>(ReflectedPoly, 384);
    constexpr auto k256 = FoldPair<Width>(ReflectedPoly, 256);
    constexpr auto k128 = FoldPair<Width>(ReflectedPoly, 128);
    // The last lane gets zero multipliers and is added back as it is.
    const __m512i k = _mm512_set_epi64(0, 0, static_cast<int64_t>(k128[1]), static_cast<int64_t>(k128[0]),
                                       static_cast<int64_t>(k256[1]), static_cast<int64_t>(k256[0]),
                                       static_cast<int64_t>(k384[1]), static_cast<int64_t>(k384[0]));
    const __m512i t = FoldXor(z, k, _mm512_maskz_mov_epi64(0xC0, z));
    // Masked extracts: the plain ones (and the casts built on them) trip GCC 12's
    // uninitialised-value warning inside its own intrinsic headers.
    return _mm_ternarylogic_epi64(
        _mm512_maskz_extracti32x4_epi32(0xF, t, 0), _mm512_maskz_extracti32x4_epi32(0xF, t, 1),
        _mm_xor_si128(_mm512_maskz_extracti32x4_epi32(0xF, t, 2), _mm512_maskz_extracti32x4_epi32(0xF, t, 3)), 0x96);
  }

  static TRegister Update(TRegister reg, const uint8_t* p, size_t n, TTail tail) {
    if (n < 256) return TLane::Update(reg, p, n, tail);
    __m512i z[4];
    z[0] = _mm512_xor_si512(Load(p), _mm512_zextsi128_si512(_mm_cvtsi64_si128(static_cast<int64_t>(reg))));
    for (int i = 1; i < 4; ++i) z[i] = Load(p + 64 * i);
    p += 256;
    n -= 256;
    const __m512i k2048 = FoldBy<2048>();
    for (; n >= 256; n -= 256, p += 256)
      for (int i = 0; i < 4; ++i) z[i] = FoldXor(z[i], k2048, Load(p + 64 * i));

    __m512i x = FoldXor(z[0], FoldBy<1536>(), z[3]);
    x = FoldXor(z[1], FoldBy<1024>(), x);
    const __m512i k512 = FoldBy<512>();
    x = FoldXor(z[2], k512, x);
    for (; n >= 64; n -= 64, p += 64) x = FoldXor(x, k512, Load(p));
    return TLane::Finish(MergeLanes(x), p, n, tail);
  }
};

}  // namespace
}  // namespace velk

#pragma once
// Reflected CRCs of 32 and 64 bits by carry-less multiplication on 128-bit lanes: eight lanes
// folded 1024 bits forward at a time, merged into one, reduced to the register by Barrett
// (the method of Intel's paper "Fast CRC Computation for Generic Polynomials Using PCLMULQDQ").
// Include only from files compiled with -mpclmul -msse4.1 (or a superset).

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/checksums/crc_fold_constants.h"

namespace velk {
// Internal linkage on purpose: each including file is compiled for its own instruction set,
// and one inline copy shared by the linker could carry instructions this processor lacks.
namespace {

template <unsigned Width, uint64_t ReflectedPoly>
struct TClmulCrc {
  static_assert(Width == 32 || Width == 64);
  using TRegister = std::conditional_t<Width == 64, uint64_t, uint32_t>;
  using TTail = TRegister (*)(TRegister, const uint8_t*, size_t);

  // The multipliers that fold a lane Distance bits forward, worked out by the compiler.
  template <unsigned Distance>
  static __m128i FoldBy() {
    constexpr auto k = FoldPair<Width>(ReflectedPoly, Distance);
    return _mm_set_epi64x(static_cast<int64_t>(k[1]), static_cast<int64_t>(k[0]));
  }
  static __m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

  // The lane moved forward by the distance `k` was made for.
  static __m128i Fold(__m128i x, __m128i k) {
    return _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11));
  }

  // The register after the message whose last 128 bits are `x` (the register already
  // folded in): x * x^Width mod P.
  static TRegister Reduce(__m128i x) {
    constexpr uint64_t mu = BarrettQuotient<Width>(ReflectedPoly);
    constexpr uint64_t poly = BarrettPoly<Width>(ReflectedPoly);
    const __m128i barrett = _mm_set_epi64x(static_cast<int64_t>(poly), static_cast<int64_t>(mu));
    if constexpr (Width == 64) {
      // x * x^64: the high-degree half times x^128 mod P, plus the low half moved up 64 bits.
      constexpr uint64_t shift128 = ClmulShift<Width>(ReflectedPoly, 128);
      const __m128i k128 = _mm_cvtsi64_si128(static_cast<int64_t>(shift128));
      const __m128i v = _mm_xor_si128(_mm_clmulepi64_si128(x, k128, 0x00), _mm_srli_si128(x, 8));
      // q = floor(v_hi * mu / x^64); the remainder is v_lo + q * P. The x^0 terms missing from
      // both constants come back as the XOR of q into the high half.
      const __m128i q = _mm_clmulepi64_si128(v, barrett, 0x00);
      const __m128i qp = _mm_clmulepi64_si128(q, barrett, 0x10);
      const __m128i r = _mm_xor_si128(_mm_xor_si128(v, qp), _mm_slli_si128(q, 8));
      return static_cast<TRegister>(_mm_extract_epi64(r, 1));
    } else {
      // x * x^32 in 96 bits: the high-degree half times x^96 mod P, plus the low half moved up
      // 32 bits; then its top 32 bits times x^64 mod P, leaving 64 bits in the high half.
      constexpr uint64_t shift96 = ClmulShift<Width>(ReflectedPoly, 96);
      constexpr uint64_t shift64 = ClmulShift<Width>(ReflectedPoly, 64);
      const __m128i k96 = _mm_cvtsi64_si128(static_cast<int64_t>(shift96));
      const __m128i k64 = _mm_cvtsi64_si128(static_cast<int64_t>(shift64));
      const __m128i middle = _mm_set_epi32(0, -1, -1, 0);
      const __m128i v96 =
          _mm_xor_si128(_mm_clmulepi64_si128(x, k96, 0x00), _mm_and_si128(_mm_srli_si128(x, 4), middle));
      const __m128i v64 = _mm_srli_si128(_mm_xor_si128(_mm_clmulepi64_si128(v96, k64, 0x00), v96), 8);
      // q = floor(v_hi * mu / x^32) lands in the low 32 bits, q * P mod x^32 in bits 32..63.
      const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
      const __m128i q = _mm_clmulepi64_si128(_mm_and_si128(v64, low32), barrett, 0x00);
      const __m128i qp = _mm_clmulepi64_si128(_mm_and_si128(q, low32), barrett, 0x10);
      return static_cast<TRegister>(_mm_extract_epi32(_mm_xor_si128(v64, qp), 1));
    }
  }

  // Folds whole 16-byte lanes into `x`, reduces, and leaves the last 0..15 bytes to `tail`.
  static TRegister Finish(__m128i x, const uint8_t* p, size_t n, TTail tail) {
    const __m128i k128 = FoldBy<128>();
    for (; n >= 16; n -= 16, p += 16) x = _mm_xor_si128(Fold(x, k128), Load(p));
    return tail(Reduce(x), p, n);
  }

  // Advances the raw register over n bytes: eight lanes in flight hide the multiplier's latency.
  static TRegister Update(TRegister reg, const uint8_t* p, size_t n, TTail tail) {
    if (n < 16) return tail(reg, p, n);
    // The register enters as an XOR into the message's first Width bits.
    __m128i x = _mm_xor_si128(Load(p), _mm_cvtsi64_si128(static_cast<int64_t>(reg)));
    if (n < 128) return Finish(x, p + 16, n - 16, tail);

    __m128i lane[8] = {x};
    for (int i = 1; i < 8; ++i) lane[i] = Load(p + 16 * i);
    p += 128;
    n -= 128;
    const __m128i k1024 = FoldBy<1024>();
    for (; n >= 128; n -= 128, p += 128)
      for (int i = 0; i < 8; ++i) lane[i] = _mm_xor_si128(Fold(lane[i], k1024), Load(p + 16 * i));

    return Finish(MergeLanes(lane, std::make_index_sequence<7>()), p, n, tail);
  }

  // Lane I lies 7 - I lanes before the last one.
  template <size_t... I>
  static __m128i MergeLanes(const __m128i (&lane)[8], std::index_sequence<I...>) {
    __m128i x = lane[7];
    ((x = _mm_xor_si128(x, Fold(lane[I], FoldBy<128 * (7 - I)>()))), ...);
    return x;
  }
};

}  // namespace
}  // namespace velk

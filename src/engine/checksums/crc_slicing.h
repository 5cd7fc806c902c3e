#pragma once
// Table-driven reflected CRCs, eight bytes per step ("slicing by 8"). The tables are built
// at compile time from the reflected polynomial: T0 is the classic byte table and
// Tk[i] = (Tk-1[i] >> 8) ^ T0[Tk-1[i] & 0xFF], so Tk advances a byte through k more zeros.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/byte_order.h"

namespace velk {

template <class T>
using TCrcTables = std::array<std::array<T, 256>, 8>;

template <class T>
constexpr TCrcTables<T> MakeReflectedCrcTables(T reflectedPoly) {
  TCrcTables<T> t{};
  for (unsigned i = 0; i < 256; ++i) {
    T c = static_cast<T>(i);
    for (int k = 0; k < 8; ++k) c = (c & 1) ? static_cast<T>((c >> 1) ^ reflectedPoly) : static_cast<T>(c >> 1);
    t[0][i] = c;
  }
  for (int k = 1; k < 8; ++k)
    for (unsigned i = 0; i < 256; ++i) t[k][i] = static_cast<T>((t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF]);
  return t;
}

// Registers of up to 32 bits (CRC-16 lives in the low half of a 32-bit register).
inline uint32_t ReflectedCrc32Slicing8(uint32_t crc, const uint8_t* p, size_t n, const TCrcTables<uint32_t>& t) {
  while (n >= 8) {
    const uint64_t w = LoadLE<uint64_t>(p);
    const uint32_t c = crc ^ static_cast<uint32_t>(w);
    const uint32_t h = static_cast<uint32_t>(w >> 32);
    crc = t[7][c & 0xFF] ^ t[6][(c >> 8) & 0xFF] ^ t[5][(c >> 16) & 0xFF] ^ t[4][c >> 24] ^
          t[3][h & 0xFF] ^ t[2][(h >> 8) & 0xFF] ^ t[1][(h >> 16) & 0xFF] ^ t[0][h >> 24];
    p += 8;
    n -= 8;
  }
  while (n--) crc = (crc >> 8) ^ t[0][(crc ^ *p++) & 0xFF];
  return crc;
}

inline uint64_t ReflectedCrc64Slicing8(uint64_t crc, const uint8_t* p, size_t n, const TCrcTables<uint64_t>& t) {
  while (n >= 8) {
    const uint64_t c = crc ^ LoadLE<uint64_t>(p);
    crc = t[7][c & 0xFF] ^ t[6][(c >> 8) & 0xFF] ^ t[5][(c >> 16) & 0xFF] ^ t[4][(c >> 24) & 0xFF] ^
          t[3][(c >> 32) & 0xFF] ^ t[2][(c >> 40) & 0xFF] ^ t[1][(c >> 48) & 0xFF] ^ t[0][c >> 56];
    p += 8;
    n -= 8;
  }
  while (n--) crc = (crc >> 8) ^ t[0][(crc ^ *p++) & 0xFF];
  return crc;
}

}  // namespace velk

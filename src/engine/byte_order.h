/*
 * Each load copies the bytes with memcpy, so any pointer alignment works, and swaps them only when
 * the host order differs from the one asked; each store swaps first, then copies. The test is made
 * at compile time, so a matching host keeps no swap.
 */
#pragma once
// Loads and stores of fixed-width integers in a stated byte order, free of alignment rules.

#include <bit>
#include <cstdint>
#include <cstring>

namespace velk {

template <class T>
constexpr T ByteSwap(T v) {
  if constexpr (sizeof(T) == 2) return T(__builtin_bswap16(v));
  else if constexpr (sizeof(T) == 4) return T(__builtin_bswap32(v));
  else return T(__builtin_bswap64(v));
}

template <class T>
inline T LoadLE(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  // For example, bytes 01 02 03 04 read as uint32_t give 0x04030201 on either host: a
  // little-endian one needs no swap, and a big-endian one swaps.
  if constexpr (std::endian::native == std::endian::big) v = ByteSwap(v);
  return v;
}

template <class T>
inline T LoadBE(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::little) v = ByteSwap(v);
  return v;
}

template <class T>
inline void StoreLE(uint8_t* p, T v) {
  if constexpr (std::endian::native == std::endian::big) v = ByteSwap(v);
  std::memcpy(p, &v, sizeof v);
}

template <class T>
inline void StoreBE(uint8_t* p, T v) {
  if constexpr (std::endian::native == std::endian::little) v = ByteSwap(v);
  std::memcpy(p, &v, sizeof v);
}

}  // namespace velk

#pragma once
// The Merkle-Damgard buffering written once: block fill, the first padding byte, zeros, and
// the message length in bits. MD4, MD5, RIPEMD-160, SHA-1, SHA-2, Tiger and Whirlpool
// instantiate it with their block and length-field shapes and their compress function.
//
// Traits provide:
//   TState                       the chaining value (an array of words)
//   BlockSize                    64 or 128 bytes (Whirlpool and Tiger: 64)
//   LengthFieldSize              8, 16 or 32 bytes at the end of the last block
//   BigEndian                    the byte order of the length field and of the digest's words
// The message length is given to Finish by the caller (the worker passes the file position
// it reached), so the context keeps only the fill of its partial block.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/byte_order.h"

namespace velk {

template <class Traits>
struct TMerkleDamgard {
  using TState = typename Traits::TState;
  // Compresses `count` whole blocks into the state.
  using TCompressFn = void (*)(TState& state, const uint8_t* blocks, size_t count);
  static constexpr size_t BlockSize = Traits::BlockSize;
  static constexpr size_t LengthFieldSize = Traits::LengthFieldSize;

  TState State;
  TCompressFn Compress;
  size_t Fill;
  uint8_t PadByte;
  alignas(64) uint8_t Buffer[BlockSize];

  void Init(const TState& iv, TCompressFn compress, uint8_t padByte = 0x80) {
    State = iv;
    Compress = compress;
    Fill = 0;
    PadByte = padByte;
  }

  void Update(const uint8_t* p, size_t n) {
    if (Fill > 0) {
      const size_t take = n < BlockSize - Fill ? n : BlockSize - Fill;
      std::memcpy(Buffer + Fill, p, take);
      Fill += take;
      p += take;
      n -= take;
      if (Fill < BlockSize) return;
      Compress(State, Buffer, 1);
      Fill = 0;
    }
    if (const size_t blocks = n / BlockSize) {
      Compress(State, p, blocks);
      p += blocks * BlockSize;
      n -= blocks * BlockSize;
    }
    std::memcpy(Buffer, p, n);
    Fill = n;
  }

  // Pads with the message length `totalBytes`, compresses the last block(s) and writes the
  // first `outputBytes` bytes of the chaining value, each word in the family's byte order.
  void Final(uint64_t totalBytes, uint8_t* out, size_t outputBytes) {
    Finish(totalBytes);
    using TWord = typename TState::value_type;
    uint8_t full[sizeof(TState)];
    for (size_t i = 0; i < State.size(); ++i) {
      if constexpr (Traits::BigEndian)
        StoreBE<TWord>(full + sizeof(TWord) * i, State[i]);
      else
        StoreLE<TWord>(full + sizeof(TWord) * i, State[i]);
    }
    std::memcpy(out, full, outputBytes);
  }

 private:
  void Finish(uint64_t totalBytes) {
    Buffer[Fill++] = PadByte;
    if (Fill > BlockSize - LengthFieldSize) {
      std::memset(Buffer + Fill, 0, BlockSize - Fill);
      Compress(State, Buffer, 1);
      Fill = 0;
    }
    std::memset(Buffer + Fill, 0, BlockSize - Fill);
    // The bit count as a LengthFieldSize-byte integer: low 64 bits and the 3 bits above.
    const uint64_t low = totalBytes << 3;
    const uint64_t high = totalBytes >> 61;
    uint8_t* field = Buffer + BlockSize - LengthFieldSize;
    for (size_t i = 0; i < 8; ++i) {
      const uint8_t lowByte = uint8_t(low >> (8 * i));
      const uint8_t highByte = uint8_t(high >> (8 * i));
      if constexpr (Traits::BigEndian) {
        field[LengthFieldSize - 1 - i] = lowByte;
        if (LengthFieldSize > 8) field[LengthFieldSize - 9 - i] = highByte;
      } else {
        field[i] = lowByte;
        if (LengthFieldSize > 8) field[8 + i] = highByte;
      }
    }
    Compress(State, Buffer, 1);
    Fill = 0;
  }
};

}  // namespace velk

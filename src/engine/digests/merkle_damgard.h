#pragma once
// The Merkle-Damgard context written once: block fill, the byte count, the first padding byte,
// zeros, the message length in bits and the output. MD4, MD5, RIPEMD-160, SHA-1, SHA-2, Tiger
// and Whirlpool are instances of it; a family file holds only its traits and compress function.
//
// Traits provide:
//   TState                       the chaining value (an array of words)
//   BlockSize                    64 or 128 bytes
//   LengthFieldSize              8, 16 or 32 bytes at the end of the last block
//   BigEndian                    the byte order of the length field and of the digest's words
//   TMember                      what tells the family's members apart (TOnlyMember for one)
//   Start(member)                the member's initial value, output length and first pad byte
//   Variants()                   the compress paths this processor runs, fastest first

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "engine/byte_order.h"
#include "engine/kernel_variant.h"

namespace velk {

// Compresses `count` whole blocks into the state.
template <class TState>
using TMdCompressFn = void (*)(TState& state, const uint8_t* blocks, size_t count);

// How a member starts: its initial chaining value, the bytes of it that are output, and the
// first padding byte (0x80 everywhere but Tiger).
template <class TState>
struct TMdStart {
  TState State;
  size_t OutputBytes;
  uint8_t PadByte = 0x80;
};

// The member of a family that has only one.
struct TOnlyMember {};

template <class Traits>
struct TMerkleDamgard {
  using TState = typename Traits::TState;
  using TMember = typename Traits::TMember;
  using TCompressFn = TMdCompressFn<TState>;
  static constexpr size_t BlockSize = Traits::BlockSize;
  static constexpr size_t LengthFieldSize = Traits::LengthFieldSize;

  TState State;
  TCompressFn Compress;
  uint64_t TotalBytes;
  size_t Fill;
  size_t OutputBytes;
  uint8_t PadByte;
  alignas(64) uint8_t Buffer[BlockSize];

  // Paths this processor can run, fastest first; the portable one is always last.
  static std::span<const TKernelVariant<TCompressFn>> Variants() { return Traits::Variants(); }

  void Init()
    requires std::is_empty_v<TMember>
  {
    Init(TMember{});
  }
  void Init(TMember member) { Init(member, Variants().front().Function); }
  // Starts with a chosen compress path (tests and benchmarks run every variant).
  void Init(TMember member, TCompressFn compress) {
    const TMdStart<TState> start = Traits::Start(member);
    State = start.State;
    OutputBytes = start.OutputBytes;
    PadByte = start.PadByte;
    Compress = compress;
    TotalBytes = 0;
    Fill = 0;
  }

  void Update(const uint8_t* p, size_t n) {
    TotalBytes += n;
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

  // Pads, compresses the last block(s) and writes the member's OutputBytes bytes of the
  // chaining value, each word in the family's byte order.
  void Final(uint8_t* out) {
    Pad();
    using TWord = typename TState::value_type;
    uint8_t full[sizeof(TState)];
    for (size_t i = 0; i < State.size(); ++i) {
      if constexpr (Traits::BigEndian)
        StoreBE<TWord>(full + sizeof(TWord) * i, State[i]);
      else
        StoreLE<TWord>(full + sizeof(TWord) * i, State[i]);
    }
    std::memcpy(out, full, OutputBytes);
  }

 private:
  void Pad() {
    Buffer[Fill++] = PadByte;
    if (Fill > BlockSize - LengthFieldSize) {
      std::memset(Buffer + Fill, 0, BlockSize - Fill);
      Compress(State, Buffer, 1);
      Fill = 0;
    }
    std::memset(Buffer + Fill, 0, BlockSize - Fill);
    // The bit count as a LengthFieldSize-byte integer: low 64 bits and the 3 bits above.
    const uint64_t low = TotalBytes << 3;
    const uint64_t high = TotalBytes >> 61;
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

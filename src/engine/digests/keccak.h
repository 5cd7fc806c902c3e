#pragma once
// The Keccak sponges (Keccak submission padding, SHA-3 and SHAKE of FIPS 202) over
// Keccak-f[1600]. One sponge type per rate, so each rate's whole-block loop is compiled for
// exactly its number of lanes; the domain byte is part of the member given at Init, which
// lets Keccak-n and SHA3-n share one sponge.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/kernel_variant.h"

namespace velk {

// Lane i holds state bytes 8i..8i+7, little-endian; lane (x, y) is lane x + 5y.
struct TKeccakState {
  uint64_t Lanes[25];
};

// One implementation of the permutation, and the whole-block loop of one rate built on it.
struct TKeccakKernel {
  void (*Permute)(TKeccakState& state);
  // XORs each of `count` whole blocks of the sponge's rate into the state and permutes.
  void (*AbsorbBlocks)(TKeccakState& state, const uint8_t* blocks, size_t count);
};

// Domain bytes, XORed at the end of the message before the final 0x80.
constexpr uint8_t kKeccakPad = 0x01;  // Keccak submission, round 3
constexpr uint8_t kSha3Pad = 0x06;    // FIPS 202, SHA3-n
constexpr uint8_t kShakePad = 0x1F;   // FIPS 202, SHAKE128 and SHAKE256

// A member on a sponge of its rate: its domain byte and its output length (any length; SHAKE
// may squeeze more than one block).
struct TSpongeMember {
  uint8_t DomainByte;
  size_t OutputBytes;
};

template <size_t Rate>
struct TKeccakSponge {
  static_assert(Rate % 8 == 0 && Rate < sizeof(TKeccakState));
  static constexpr size_t RateBytes = Rate;

  TKeccakState State;
  const TKeccakKernel* Kernel;
  TSpongeMember Member;
  size_t Index;  // bytes XORed into the current block

  void Init(TSpongeMember member) { Init(member, Variants().front().Function); }

  // Uses a given implementation: tests and benchmarks walk every variant this way.
  void Init(TSpongeMember member, const TKeccakKernel& kernel) {
    State = {};
    Kernel = &kernel;
    Member = member;
    Index = 0;
  }

  void Update(const uint8_t* data, size_t n) {
    if (Index > 0) {
      const size_t take = n < Rate - Index ? n : Rate - Index;
      XorBytes(data, take);
      data += take;
      n -= take;
      if (Index < Rate) return;
      Kernel->Permute(State);
      Index = 0;
    }
    if (const size_t blocks = n / Rate) {
      Kernel->AbsorbBlocks(State, data, blocks);
      data += blocks * Rate;
      n -= blocks * Rate;
    }
    XorBytes(data, n);
  }

  // Pads with the member's domain byte and squeezes its OutputBytes bytes.
  void Final(uint8_t* out) {
    XorByte(Index, Member.DomainByte);
    XorByte(Rate - 1, 0x80);
    for (size_t outputBytes = Member.OutputBytes;;) {
      Kernel->Permute(State);
      const size_t take = outputBytes < Rate ? outputBytes : Rate;
      for (size_t i = 0; i < take; ++i) out[i] = uint8_t(State.Lanes[i / 8] >> (8 * (i % 8)));
      out += take;
      outputBytes -= take;
      if (outputBytes == 0) return;
    }
  }

  // Paths this processor can run, fastest first; the portable reference is always last.
  static std::span<const TKernelVariant<TKeccakKernel>> Variants();

 private:
  void XorByte(size_t i, uint8_t b) { State.Lanes[i / 8] ^= uint64_t(b) << (8 * (i % 8)); }

  // Only partial blocks go through here: at most Rate - 1 bytes per call.
  void XorBytes(const uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i) XorByte(Index + i, p[i]);
    Index += n;
  }
};

// The sponges by rate in bytes (capacity = 200 - rate).
using TKeccak224Sponge = TKeccakSponge<144>;  // Keccak-224, SHA3-224
using TKeccak256Sponge = TKeccakSponge<136>;  // Keccak-256, SHA3-256, and SHAKE256
using TKeccak288Sponge = TKeccakSponge<128>;  // Keccak-288
using TKeccak384Sponge = TKeccakSponge<104>;  // Keccak-384, SHA3-384
using TKeccak512Sponge = TKeccakSponge<72>;   // Keccak-512, SHA3-512
using TShake128Sponge = TKeccakSponge<168>;
using TShake256Sponge = TKeccakSponge<136>;

extern template struct TKeccakSponge<144>;
extern template struct TKeccakSponge<136>;
extern template struct TKeccakSponge<128>;
extern template struct TKeccakSponge<104>;
extern template struct TKeccakSponge<72>;
extern template struct TKeccakSponge<168>;

}  // namespace velk

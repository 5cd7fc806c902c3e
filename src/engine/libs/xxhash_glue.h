#pragma once
// xxHash-32, xxHash-64, xxHash3-64 and xxHash3-128 through xxHash's streaming calls with seed 0,
// written in xxHash's canonical byte order (the value most significant byte first; the 128-bit
// value its high half first), so the hexadecimal text reads as the value itself.
//
// The states live here as plain storage sized from xxHash's own types: the calls are compiled
// inline in the .cpp files (XXH_INLINE_ALL), which gives the types other names there.

#define XXH_STATIC_LINKING_ONLY  // the state types' sizes
#include <xxhash.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/kernel_variant.h"

namespace velk {

class TXxh32Context {
 public:
  static constexpr int OutputBytes = 4;

  void Init();
  void Update(const uint8_t* data, size_t n);
  void Final(uint8_t* out) const;

 private:
  alignas(XXH32_state_t) unsigned char State[sizeof(XXH32_state_t)];
};

class TXxh64Context {
 public:
  static constexpr int OutputBytes = 8;

  void Init();
  void Update(const uint8_t* data, size_t n);
  void Final(uint8_t* out) const;

 private:
  alignas(XXH64_state_t) unsigned char State[sizeof(XXH64_state_t)];
};

// XXH3's update is vectorised: it is compiled once per instruction set and chosen at run time.
// Each family lists its paths fastest first; SSE2, the x86-64 baseline, is always last.
struct TXxh3_64Family {
  using TFn = void (*)(void* state, const uint8_t* data, size_t n);
  static std::span<const TKernelVariant<TFn>> Variants();
};

struct TXxh3_128Family {
  using TFn = void (*)(void* state, const uint8_t* data, size_t n);
  static std::span<const TKernelVariant<TFn>> Variants();
};

class TXxh3_64Context {
 public:
  static constexpr int OutputBytes = 8;

  void Init() { Init(TXxh3_64Family::Variants().front().Function); }
  // Starts with a chosen update path (tests run every variant).
  void Init(TXxh3_64Family::TFn update);
  void Update(const uint8_t* data, size_t n) { UpdateFn(State, data, n); }
  void Final(uint8_t* out) const;

 private:
  alignas(64) unsigned char State[sizeof(XXH3_state_t)];  // xxHash requires 64-byte alignment
  TXxh3_64Family::TFn UpdateFn = nullptr;
};

class TXxh3_128Context {
 public:
  static constexpr int OutputBytes = 16;

  void Init() { Init(TXxh3_128Family::Variants().front().Function); }
  // Starts with a chosen update path (tests run every variant).
  void Init(TXxh3_128Family::TFn update);
  void Update(const uint8_t* data, size_t n) { UpdateFn(State, data, n); }
  void Final(uint8_t* out) const;

 private:
  alignas(64) unsigned char State[sizeof(XXH3_state_t)];  // xxHash requires 64-byte alignment
  TXxh3_128Family::TFn UpdateFn = nullptr;
};

}  // namespace velk

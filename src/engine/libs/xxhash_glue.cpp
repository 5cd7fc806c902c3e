#include "engine/libs/xxhash_glue.h"

#include <cstring>

#include "engine/libs/xxh3_update.h"

// xxHash again, now compiled into this file: its inline copy has its own names, so it does not
// clash with the declarations the header pulled in.
#define XXH_INLINE_ALL
#include <xxhash.h>

// The return codes are not examined: with a valid state and a non-null buffer xxHash cannot fail.

namespace velk {
namespace {

constexpr TKernelVariant<TXxh3_64Family::TFn> kAll64[] = {
    {"avx512", cfAVX512F, Xxh3_64UpdateAvx512},
    {"avx2", cfAVX2, Xxh3_64UpdateAvx2},
    {"sse2", cfSSE2, Xxh3_64UpdateSse2},
};

constexpr TKernelVariant<TXxh3_128Family::TFn> kAll128[] = {
    {"avx512", cfAVX512F, Xxh3_128UpdateAvx512},
    {"avx2", cfAVX2, Xxh3_128UpdateAvx2},
    {"sse2", cfSSE2, Xxh3_128UpdateSse2},
};

// The storage in the header holds xxHash's own state type.
template <class TState>
TState* As(unsigned char* storage) {
  return reinterpret_cast<TState*>(storage);
}

template <class TState>
const TState* As(const unsigned char* storage) {
  return reinterpret_cast<const TState*>(storage);
}

}  // namespace

void TXxh32Context::Init() { XXH32_reset(As<XXH32_state_t>(State), 0); }

void TXxh32Context::Update(const uint8_t* data, size_t n) { XXH32_update(As<XXH32_state_t>(State), data, n); }

void TXxh32Context::Final(uint8_t* out) const {
  XXH32_canonical_t canonical;
  XXH32_canonicalFromHash(&canonical, XXH32_digest(As<XXH32_state_t>(State)));
  std::memcpy(out, canonical.digest, OutputBytes);
}

void TXxh64Context::Init() { XXH64_reset(As<XXH64_state_t>(State), 0); }

void TXxh64Context::Update(const uint8_t* data, size_t n) { XXH64_update(As<XXH64_state_t>(State), data, n); }

void TXxh64Context::Final(uint8_t* out) const {
  XXH64_canonical_t canonical;
  XXH64_canonicalFromHash(&canonical, XXH64_digest(As<XXH64_state_t>(State)));
  std::memcpy(out, canonical.digest, OutputBytes);
}

void TXxh3_64Context::Init(TXxh3_64Family::TFn update) {
  UpdateFn = update;
  XXH3_64bits_reset_withSeed(As<XXH3_state_t>(State), 0);
}

void TXxh3_64Context::Final(uint8_t* out) const {
  XXH64_canonical_t canonical;
  XXH64_canonicalFromHash(&canonical, XXH3_64bits_digest(As<XXH3_state_t>(State)));
  std::memcpy(out, canonical.digest, OutputBytes);
}

void TXxh3_128Context::Init(TXxh3_128Family::TFn update) {
  UpdateFn = update;
  XXH3_128bits_reset_withSeed(As<XXH3_state_t>(State), 0);
}

void TXxh3_128Context::Final(uint8_t* out) const {
  XXH128_canonical_t canonical;  // high half first
  XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(As<XXH3_state_t>(State)));
  std::memcpy(out, canonical.digest, OutputBytes);
}

// This file has no -m flag, so xxHash picks SSE2, the x86-64 baseline.
void Xxh3_64UpdateSse2(void* state, const uint8_t* data, size_t n) {
  XXH3_64bits_update(static_cast<XXH3_state_t*>(state), data, n);
}

void Xxh3_128UpdateSse2(void* state, const uint8_t* data, size_t n) {
  XXH3_128bits_update(static_cast<XXH3_state_t*>(state), data, n);
}

std::span<const TKernelVariant<TXxh3_64Family::TFn>> TXxh3_64Family::Variants() {
  static const auto supported = SupportedVariants<TFn>(kAll64);  // one list per family
  return supported;
}

std::span<const TKernelVariant<TXxh3_128Family::TFn>> TXxh3_128Family::Variants() {
  static const auto supported = SupportedVariants<TFn>(kAll128);  // one list per family
  return supported;
}

}  // namespace velk

// XXH3 updates with AVX-512; this file alone is compiled with -mavx512f, which makes xxHash pick
// its AVX-512 accumulate loop.

// GCC 12 takes the intrinsics' deliberately undefined operands for uninitialised variables; the
// exemption covers the header only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#define XXH_INLINE_ALL
#include <xxhash.h>
#pragma GCC diagnostic pop

#include "engine/libs/xxh3_update.h"

#if XXH_VECTOR != XXH_AVX512
#error "xxh3_avx512.cpp must be compiled with -mavx512f"
#endif

namespace velk {

void Xxh3_64UpdateAvx512(void* state, const uint8_t* data, size_t n) {
  XXH3_64bits_update(static_cast<XXH3_state_t*>(state), data, n);
}

void Xxh3_128UpdateAvx512(void* state, const uint8_t* data, size_t n) {
  XXH3_128bits_update(static_cast<XXH3_state_t*>(state), data, n);
}

}  // namespace velk

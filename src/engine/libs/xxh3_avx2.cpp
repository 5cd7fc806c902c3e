// XXH3 updates with AVX2; this file alone is compiled with -mavx2, which makes xxHash pick
// its AVX2 accumulate loop.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include "engine/libs/xxh3_update.h"

#if XXH_VECTOR != XXH_AVX2
#error "xxh3_avx2.cpp must be compiled with -mavx2"
#endif

namespace velk {

void Xxh3_64UpdateAvx2(void* state, const uint8_t* data, size_t n) {
  XXH3_64bits_update(static_cast<XXH3_state_t*>(state), data, n);
}

void Xxh3_128UpdateAvx2(void* state, const uint8_t* data, size_t n) {
  XXH3_128bits_update(static_cast<XXH3_state_t*>(state), data, n);
}

}  // namespace velk

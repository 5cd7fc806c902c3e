#pragma once
// The XXH3 updates once per instruction set. Kept apart from xxhash_glue.h so the files compiled
// with -mavx2 or -mavx512f see no C++ library code that could carry those instructions into the
// rest of the program.

#include <cstddef>
#include <cstdint>

namespace velk {

// Each feeds n bytes into an XXH3 state reset for its width.
void Xxh3_64UpdateSse2(void* state, const uint8_t* data, size_t n);
void Xxh3_128UpdateSse2(void* state, const uint8_t* data, size_t n);
void Xxh3_64UpdateAvx2(void* state, const uint8_t* data, size_t n);
void Xxh3_128UpdateAvx2(void* state, const uint8_t* data, size_t n);
void Xxh3_64UpdateAvx512(void* state, const uint8_t* data, size_t n);
void Xxh3_128UpdateAvx512(void* state, const uint8_t* data, size_t n);

}  // namespace velk

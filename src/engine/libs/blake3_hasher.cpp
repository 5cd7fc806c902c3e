/*
 * Passes init, update and final straight to the BLAKE3 C library's hasher, finalising to its
 * 32-byte default output.
 */
#include "engine/libs/blake3_hasher.h"

namespace velk {

void TBlake3Context::Init() { blake3_hasher_init(&Hasher); }

void TBlake3Context::Update(const uint8_t* data, size_t n) { blake3_hasher_update(&Hasher, data, n); }

void TBlake3Context::Final(uint8_t* out) const { blake3_hasher_finalize(&Hasher, out, OutputBytes); }

}  // namespace velk

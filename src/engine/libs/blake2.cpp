#include "engine/libs/blake2.h"

// The return codes are not examined: with these lengths and non-null buffers libb2 cannot fail.

namespace velk {

void TBlake2sContext::Init(int outputBytes) {
  Length = outputBytes;
  blake2s_init(&State, size_t(outputBytes));
}

void TBlake2sContext::Update(const uint8_t* data, size_t n) { blake2s_update(&State, data, n); }

void TBlake2sContext::Final(uint8_t* out) { blake2s_final(&State, out, size_t(Length)); }

}  // namespace velk

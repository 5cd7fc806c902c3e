#pragma once
// BLAKE2s (RFC 7693) through libb2's streaming calls: keyless, unsalted, the digest length set at
// initialisation, so BLAKE2s-128 is the 16-byte BLAKE2s and not a shortened BLAKE2s-256. BLAKE2b
// is VELK's own (engine/digests/blake2b.h, included here for the users of both); the parallel
// modes are in blake2_parallel.h.

#include <blake2.h>

#include <cstddef>
#include <cstdint>

#include "engine/digests/blake2b.h"

namespace velk {

class TBlake2sContext {
 public:
  static constexpr int MaxOutputBytes = BLAKE2S_OUTBYTES;

  // outputBytes: 16, 20, 28 or 32.
  void Init(int outputBytes);
  void Update(const uint8_t* data, size_t n);
  // Writes the outputBytes given to Init.
  void Final(uint8_t* out);
  int OutputBytes() const { return Length; }

 private:
  alignas(64) blake2s_state State;
  int Length = MaxOutputBytes;
};

}  // namespace velk

#pragma once
// BLAKE2b and BLAKE2s (RFC 7693) through libb2's streaming calls: keyless, unsalted, the digest
// length set at initialisation, so BLAKE2b-256 is the 32-byte BLAKE2b and not a shortened
// BLAKE2b-512. The parallel modes are in blake2_parallel.h.

#include <blake2.h>

#include <cstddef>
#include <cstdint>

namespace velk {

class TBlake2bContext {
 public:
  static constexpr int MaxOutputBytes = BLAKE2B_OUTBYTES;

  // outputBytes: 20, 32, 48 or 64.
  void Init(int outputBytes);
  void Update(const uint8_t* data, size_t n);
  // Writes the outputBytes given to Init.
  void Final(uint8_t* out);
  int OutputBytes() const { return Length; }

 private:
  alignas(64) blake2b_state State;
  int Length = MaxOutputBytes;
};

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

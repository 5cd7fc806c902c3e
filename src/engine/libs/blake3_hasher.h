#pragma once
// BLAKE3 through the official C implementation (its own run-time choice of SSE2, SSE4.1, AVX2
// or AVX-512): the default hash mode, 32 bytes of output.

#include <blake3.h>

#include <cstddef>
#include <cstdint>

namespace velk {

class TBlake3Context {
 public:
  static constexpr int OutputBytes = BLAKE3_OUT_LEN;

  void Init();
  void Update(const uint8_t* data, size_t n);
  void Final(uint8_t* out) const;

 private:
  blake3_hasher Hasher;
};

}  // namespace velk

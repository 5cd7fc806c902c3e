#pragma once
// One large BLAKE3 file hashed by its worker and helper threads together. The file is cut into
// parts of a power-of-two number of chunks, each a subtree of the hash's tree; every thread
// claims the next part, reads it at its offset and hashes it with the library's widest SIMD
// path, and the worker joins the parts' chaining values to the root once all are in. Helpers
// are started while the run has threads to spare, so they also join a file half read when
// another worker runs out of rows.

#include <cstdint>
#include <optional>

#include "engine/shared_hashing.h"

namespace velk {

// Hashes `how.File`, more than one part long, into `out` (32 bytes) in parts of `how.ClaimBytes`
// (at most `how.BufferBytes`), as TSharedHasher says; it never declines a file. A mapped file
// cut short while it is hashed reads short, as a read file would.
std::optional<TSharedHashResult> HashBlake3Shared(const TSharedHashing& how, uint8_t* out);

}  // namespace velk

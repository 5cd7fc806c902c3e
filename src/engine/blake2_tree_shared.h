#pragma once
// One large BLAKE2bp or BLAKE2sp file hashed by its worker and helper threads together. The
// tree's leaves (4 or 8) are independent: each takes its block of every stripe of the mapped
// file. The threads claim a leaf at a time and hash it through one window of the file, the leaf
// furthest behind first, so the leaves move through the file together and it is read once; the
// worker joins the leaves' digests at the root once all are in. A helper recalled by a worker
// that woke to a new row leaves its leaf where it is, and the next thread to claim the leaf goes
// on from there.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/libs/blake2_parallel.h"
#include "engine/shared_hashing.h"

namespace velk {

// A leaf moves through the file a window per claim, and never more than one window ahead of
// the leaf furthest behind: a page cache that holds two windows reads each page from disk once.
constexpr size_t kBlake2TreeWindow = size_t(64) << 20;

// Hashes `how.File` (more than 0 bytes) into `out` (the tree's full digest length) with the
// leaves of `Shape` (TBlake2bpShape or TBlake2spShape), in windows of `how.ClaimBytes`, as
// TSharedHasher says. Declines the file when the system will not map it (or `how.MapFile` is
// off) or no helper thread is spare.
template <class Shape>
std::optional<TSharedHashResult> HashBlake2TreeShared(const TSharedHashing& how, uint8_t* out);

}  // namespace velk

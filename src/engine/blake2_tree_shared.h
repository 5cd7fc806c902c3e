#pragma once
// One large BLAKE2bp or BLAKE2sp file hashed by its worker and helper threads together. The
// tree's leaves (4 or 8) are independent: each thread claims a leaf and hashes it over the whole
// mapped file, taking its block of every stripe; the worker joins the leaves' digests at the
// root once all are in. A helper recalled by a worker that woke to a new row leaves its leaf
// where it is, and the next thread to claim the leaf goes on from there.

#include <atomic>
#include <cstdint>

#include "engine/blake3_shared.h"
#include "engine/file_progress.h"
#include "engine/helper_threads.h"
#include "engine/libs/blake2_parallel.h"
#include "platform/readable_file.h"

namespace velk {

// Hashes `file`, a regular file of SizeWhenOpened bytes (more than 0), into `out` (the tree's
// full digest length) with the leaves of `Shape` (TBlake2bpShape or TBlake2spShape), as
// HashBlake3Shared does. Returns false, having read nothing, when the system will not map the
// file: the caller then hashes it alone.
template <class Shape>
bool HashBlake2TreeShared(TReadableFile& file, THelperThreads& helpers, const std::atomic<bool>* stop,
                          TFileProgress* progress, uint8_t* out, TSharedHashResult& result);

}  // namespace velk

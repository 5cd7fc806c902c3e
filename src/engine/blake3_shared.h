#pragma once
// One large BLAKE3 file hashed by its worker and helper threads together. The file is cut into
// parts of a power-of-two number of chunks, each a subtree of the hash's tree; every thread
// claims the next part, reads it at its offset and hashes it with the library's widest SIMD
// path, and the worker joins the parts' chaining values to the root once all are in. Helpers
// are started while the run has threads to spare, so they also join a file half read when
// another worker runs out of rows.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/file_progress.h"
#include "engine/helper_threads.h"
#include "engine/read_pace.h"
#include "platform/readable_file.h"

namespace velk {

// Below this, starting a helper costs more than it saves, and most files of a tree are smaller.
constexpr int64_t kSharedBlake3Bytes = int64_t(16) << 20;

struct TSharedHashResult {
  bool Abandoned = false;  // the stop was raised: the digest is incomplete
  // 0, or minus the code of the first read that failed; a read short of the size fails as
  // veFileChanged, since the file shrank, so no digest of part of it is ever taken as the file's.
  int64_t ReadStatus = 0;
  int64_t BytesRead = 0;   // from the start; short of the size when the file shrank
};

// Hashes `file`, a regular file of SizeWhenOpened bytes, more than `partBytes`, into `out`
// (32 bytes) in parts of `partBytes` (a power-of-two number of chunks, at most `bufferBytes`).
// The calling thread reads into `buffer`; helpers borrowed from `helpers` bring their own.
// `stop` is read before every read; `progress`, when given, counts the bytes all threads have
// read. The file then counts them as read (ReadThroughAt), for its version check.
// The threads hash the file's pages where the system maps it (`mapFile`), which spares copying
// them; where it does not, or without `mapFile`, each reads its parts into its buffer. A mapped
// file cut short while it is hashed reads short, as a read file would. Each thread reads and
// hashes at its own TReadPace by `pacing`, mapped or read, so on slow storage it looks at the
// stop after a piece of the file.
TSharedHashResult HashBlake3Shared(TReadableFile& file, size_t partBytes, uint8_t* buffer, size_t bufferBytes,
                                   THelperThreads& helpers, const std::atomic<bool>* stop, TFileProgress* progress,
                                   uint8_t out[32], bool mapFile = true, const TReadPacing& pacing = {});

}  // namespace velk

#pragma once
// Libraries that choose their processor path on first use write what they found into globals
// without a lock (BLAKE3's feature word, libb2's per-function pointers): two workers hashing
// first at once both write them. Their set-up is run here once, on the thread that starts the
// workers, so the workers only ever read it.

namespace velk {

// Runs every library's one-time set-up on the calling thread; later calls do nothing.
// LZ4, Zstandard and the inlined xxHash keep no such state; our own kernels choose theirs in
// thread-safe statics, and CpuFeatures is read here too so no worker waits on its first read.
void PrepareLibrariesForThreads();

}  // namespace velk

#pragma once
// How far one worker has read the file it is on: written by the worker at each block, read by
// the host's progress timer, so a big file shows its own progress without a call per block.

#include <atomic>
#include <cstdint>

namespace velk {

struct TFileProgress {
  std::atomic<int32_t> Row{-1};        // the row the worker is reading; -1 between rows
  std::atomic<int64_t> Bytes{0};       // read so far
  std::atomic<int64_t> Size{-1};       // the file's size when opened; -1 for a stream
  std::atomic<int64_t> StartedMs{0};   // when the worker began the row, on the steady clock
};

// Milliseconds on the steady clock, the one StartedMs is read against.
int64_t SteadyMilliseconds();

// One worker's progress as the timer read it.
struct TFileProgressLook {
  int32_t Row = -1;
  int64_t Bytes = 0, Size = -1, StartedMs = 0;
};

// The look of the file read longest of those being read; none (Row -1) when no worker reads
// one. A finished small file never hides a large one still being read.
TFileProgressLook ReadLongest(const TFileProgressLook* looks, int count);

}  // namespace velk

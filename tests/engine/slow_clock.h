#pragma once
// A pace clock for tests of storage so slow that every step of reading takes a second.

#include <atomic>
#include <chrono>
#include <cstdint>

#include "engine/file_progress.h"
#include "engine/read_pace.h"

namespace velk::test {

// Every step lasts a second, as on storage throttled to a trickle. At its `raiseAt`-th reading
// the clock raises the stop and, where it is given the reader's progress, notes how far the file
// had been hashed then.
class TSlowClockThatStops final : public TPaceClock {
 public:
  TSlowClockThatStops(int raiseAt, std::atomic<bool>& stop, const TFileProgress* progress = nullptr)
      : RaiseAt(raiseAt), Stop(stop), Progress(progress) {}
  std::chrono::steady_clock::time_point Now() const override {
    const int call = ++Calls;
    if (call == RaiseAt) {
      if (Progress) HashedWhenRaised = Progress->Bytes.load();
      Stop = true;
    }
    return std::chrono::steady_clock::time_point{} + std::chrono::seconds(call);
  }
  mutable std::atomic<int64_t> HashedWhenRaised{-1};

 private:
  const int RaiseAt;
  std::atomic<bool>& Stop;
  const TFileProgress* const Progress;
  mutable std::atomic<int> Calls{0};
};

}  // namespace velk::test

#pragma once
// How much each step of reading one file takes in, a read or a stretch of a mapping hashed. The
// first step takes a piece; while steps are quick the rest come in whole blocks, and once one
// step was slow the rest of the file comes in pieces, so a stop is seen after a piece, not after
// a block that takes seconds from a slow disk or pipe. Until a step has shown the storage fast,
// a step also brings in only its own bytes (Careful): the system's read-ahead would queue
// seconds of a slow disk ahead of the next step, and a fault in a mapping reads as much around
// itself, so the stop would wait for all of it.

#include <atomic>
#include <chrono>
#include <cstddef>

namespace velk {

class TRowFeed;

// At 0.5 MB/s a piece takes a quarter of a second: the threads hashing one file, a piece each
// in flight, still see a stop within a second.
constexpr size_t kSlowReadPiece = size_t(128) << 10;
// Far longer than a block takes from any disk that is not failing or throttled.
constexpr std::chrono::milliseconds kSlowRead{100};

// Where a pace reads the time. Called by the threads of one file at once.
class TPaceClock {
 public:
  virtual std::chrono::steady_clock::time_point Now() const = 0;

 protected:
  ~TPaceClock() = default;
};

class TSteadyPaceClock final : public TPaceClock {
 public:
  std::chrono::steady_clock::time_point Now() const override { return std::chrono::steady_clock::now(); }
};

// The clock of every run; a test's makes every step slow.
inline const TPaceClock& SteadyPaceClock() {
  static const TSteadyPaceClock clock;
  return clock;
}

// What the reads of a run have found its storage to be: the first step to end tells, and one
// slow step makes it slow for the rest of the run. The read-ahead stage asks nothing of a disk
// before it is known fast: on slow storage what it asks is queued ahead of the workers' pieces,
// and a stop waits for all of it.
enum class TStorageSpeed { Unknown, Fast, Slow };

// Where the paces of one worker read the time, and report the speed they find.
struct TReadPacing {
  const TPaceClock* Clock = &SteadyPaceClock();
  std::atomic<TStorageSpeed>* RunSpeed = nullptr;  // the run's; none outside a run's workers
  const TRowFeed* Feed = nullptr;  // the run's, whose read-ahead stage waits for the speed
};

class TReadPace {
 public:
  explicit TReadPace(size_t block, const TReadPacing& pacing = {})
      : Block(block), Clock(*pacing.Clock), RunSpeed(pacing.RunSpeed), Feed(pacing.Feed) {}
  // The bytes the next step takes.
  size_t Size() const { return Current; }
  // The next step brings in only its own bytes: no step has shown the storage fast yet, or one
  // has shown it slow.
  bool Careful() const { return Speed != TStorageSpeed::Fast; }
  // Around each step.
  void Begin() { Started = Clock.Now(); }
  void End() {
    if (Speed == TStorageSpeed::Slow) return;
    const TStorageSpeed found = Clock.Now() - Started > kSlowRead ? TStorageSpeed::Slow : TStorageSpeed::Fast;
    if (found != Speed && RunSpeed) Report(found);
    Speed = found;
    Current = Speed == TStorageSpeed::Slow ? kSlowReadPiece : Block;
  }

 private:
  // Slow overrides what another worker found; fast only a speed not yet known. A change wakes
  // the read-ahead stage, which waits for the speed or ends on slow storage.
  void Report(TStorageSpeed found);

  const size_t Block;
  const TPaceClock& Clock;
  std::atomic<TStorageSpeed>* const RunSpeed;
  const TRowFeed* const Feed;
  size_t Current = kSlowReadPiece;
  TStorageSpeed Speed = TStorageSpeed::Unknown;
  std::chrono::steady_clock::time_point Started;
};

}  // namespace velk

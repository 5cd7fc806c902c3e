#include "engine/read_ahead.h"

#include <algorithm>
#include <chrono>

#include "platform/current_folder.h"
#include "platform/read_advice.h"

namespace velk {
namespace {

// The wait while the stage is as far ahead as it may go: short beside reading a cold file,
// long enough that a waiting thread costs nothing.
constexpr auto kPause = std::chrono::microseconds(500);
// How often a warm tree is looked at again, and how long the threads not looking then wait.
constexpr auto kProbePause = std::chrono::milliseconds(2);
constexpr auto kIdlePause = std::chrono::milliseconds(10);

}  // namespace

TReadAhead::TReadAhead(const TFileList& rows, const std::atomic<int32_t>& nextJob, const std::atomic<bool>& stopping,
                       int depth, TReadAheadLimits limits, const TRowFeed* feed, QString folder,
                       const std::atomic<TStorageSpeed>* storageSpeed, const TThreadStarter& starter)
    : Rows(rows),
      Feed(feed),
      Folder(std::move(folder)),
      FixedRowCount(feed ? 0 : int32_t(rows.size())),
      NextJob(nextJob),
      RunStopping(stopping),
      StorageSpeed(storageSpeed),
      Limits(limits),
      Claim(nextJob.load(std::memory_order_relaxed)) {
  // Room for every handle first: a handle the vector could not take would be destroyed joinable.
  Threads.reserve(size_t(std::max(depth, 0)));
  for (int i = 0; i < depth; ++i)
    if (!ThreadStarted([&] { Threads.push_back(starter([this, i] { Run(i); })); })) break;
}

TReadAhead::~TReadAhead() {
  {
    const std::lock_guard<std::mutex> lock(PauseLock);
    Ended.store(true, std::memory_order_relaxed);
  }
  // A run that keeps few rows in memory ends a stage for every room of rows: its threads must
  // not sleep on for their pause.
  PauseEnded.notify_all();
  for (std::thread& thread : Threads) thread.join();
}

void TReadAhead::Pause(std::chrono::microseconds pause) {
  std::unique_lock<std::mutex> lock(PauseLock);
  PauseEnded.wait_for(lock, pause, [this] { return Ended.load(std::memory_order_relaxed); });
}

// On slow storage what the stage asks for is queued ahead of the workers' reads: it ends.
bool TReadAhead::Stopped() const {
  return Ended.load(std::memory_order_relaxed) || RunStopping.load(std::memory_order_relaxed) ||
         (StorageSpeed && StorageSpeed->load(std::memory_order_relaxed) == TStorageSpeed::Slow);
}

bool TReadAhead::SpeedUnknown() const {
  return StorageSpeed && StorageSpeed->load(std::memory_order_relaxed) == TStorageSpeed::Unknown;
}

int32_t TReadAhead::RowCount() const { return Feed ? Feed->Published() : FixedRowCount; }

bool TReadAhead::Warm() const { return CachedInARow.load(std::memory_order_relaxed) >= Limits.WarmAfter; }

void TReadAhead::Run(int thread) {
  while (!Stopped()) {
    if (Warm()) {
      Probe(thread);
      continue;
    }
    const int32_t index = Claim.fetch_add(1, std::memory_order_relaxed);
    if (!WaitForRow(index)) return;
    if (WaitForRoom(index)) Advise(index);
  }
}

bool TReadAhead::WaitForRow(int32_t index) {
  while (index >= RowCount()) {
    if (!MoreRowsMayCome() || Stopped()) return index < RowCount();
    Pause(kPause);
  }
  return true;
}

bool TReadAhead::WaitForRoom(int32_t index) {
  for (;;) {
    if (Stopped()) return false;
    const int32_t next = NextJob.load(std::memory_order_relaxed);
    if (index < next) return false;  // a worker has it already
    if (!SpeedUnknown() && HasRoom(index, next)) return true;
    Pause(kPause);
  }
}

bool TReadAhead::HasRoom(int32_t index, int32_t next) {
  if (index >= next + Limits.Rows) return false;
  const std::lock_guard<std::mutex> lock(Lock);
  // Rows the workers have claimed are theirs now: their bytes no longer count as ahead.
  const auto claimed = std::remove_if(Ahead.begin(), Ahead.end(), [&](const auto& row) {
    if (row.first >= next) return false;
    AheadBytes -= row.second;
    return true;
  });
  Ahead.erase(claimed, Ahead.end());
  // The row the workers take next always has room, so one huge file cannot stall the stage.
  return index == next || AheadBytes < Limits.Bytes;
}

void TReadAhead::Probe(int thread) {
  if (thread != 0) {
    Pause(kIdlePause);
    return;
  }
  Pause(kProbePause);
  const bool more = MoreRowsMayCome();
  const int32_t rows = RowCount();
  const int32_t next = NextJob.load(std::memory_order_relaxed);
  if (next >= rows) {
    if (!more) Ended.store(true, std::memory_order_relaxed);  // the run is over
    return;
  }
  const int32_t index = next + std::min(Limits.Rows, rows - next) / 2;
  // A file not in memory: the tree is cold from here on, and every thread reads ahead again
  // from the workers' row.
  if (HasRoom(index, next)) Advise(index);
  if (Warm()) return;
  int32_t claim = Claim.load(std::memory_order_relaxed);
  while (claim < next && !Claim.compare_exchange_weak(claim, next, std::memory_order_relaxed)) {
  }
}

void TReadAhead::Advise(int32_t index) {
  QString path;
  if (Feed) {
    // A copy taken while the rows cannot move; the walker may move them right after.
    const std::shared_lock<std::shared_mutex> lock(Feed->RowsLock());
    path = Rows[size_t(index)].Path;
  }
  const TReadAdvice advice =
      AdviseWillRead(AbsolutePath(Feed ? path : Rows[size_t(index)].Path, Folder), Limits.BytesPerFile);
  Advised.fetch_add(1, std::memory_order_relaxed);
  if (advice.Cached)
    CachedInARow.fetch_add(1, std::memory_order_relaxed);
  else if (advice.Bytes >= 0)
    CachedInARow.store(0, std::memory_order_relaxed);
  const int64_t bytes = advice.Bytes;
  if (bytes <= 0) return;
  const std::lock_guard<std::mutex> lock(Lock);
  Ahead.emplace_back(index, bytes);
  AheadBytes += bytes;
}

}  // namespace velk

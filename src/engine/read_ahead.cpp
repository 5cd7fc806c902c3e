#include "engine/read_ahead.h"

#include <algorithm>
#include <chrono>

#include "platform/current_folder.h"
#include "platform/read_advice.h"

namespace velk {
namespace {

// How often at most a warm tree is looked at again while the workers move on: looking at every
// row they claim would take as much processor time as reading each ahead.
constexpr auto kProbePause = std::chrono::milliseconds(2);

}  // namespace

TReadAhead::TReadAhead(const TFileList& rows, const TRowFeed& feed, const std::atomic<bool>& stopping, int depth,
                       TReadAheadLimits limits, QString folder, const std::atomic<TStorageSpeed>* storageSpeed,
                       const TThreadStarter& starter)
    : Rows(rows),
      Feed(feed),
      Folder(std::move(folder)),
      RunStopping(stopping),
      StorageSpeed(storageSpeed),
      Limits(limits),
      Claim(feed.NextRow()) {
  // Room for every handle first: a handle the vector could not take would be destroyed joinable.
  Threads.reserve(size_t(std::max(depth, 0)));
  for (int i = 0; i < depth; ++i)
    if (!ThreadStarted([&] { Threads.push_back(starter([this, i] {
        Run(i);
        Feed.WatcherLeft();
      })); })) break;
}

TReadAhead::~TReadAhead() {
  {
    const std::lock_guard<std::mutex> lock(PauseLock);
    Ended.store(true, std::memory_order_relaxed);
  }
  // A run that keeps few rows in memory ends a stage for every room of rows: its threads must
  // not sleep on for their pause, nor for rows or room.
  PauseEnded.notify_all();
  Feed.Wake();
  for (std::thread& thread : Threads) thread.join();
  Feed.WatchersJoined(ThreadCount());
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
    // The walk is slow: the feed wakes the stage when it publishes rows, ends or stops.
    Feed.Await([&] { return index < RowCount() || !MoreRowsMayCome() || Stopped(); });
  }
  return true;
}

bool TReadAhead::WaitForRoom(int32_t index) {
  for (;;) {
    if (Stopped()) return false;
    const int32_t next = Feed.NextRow();
    if (index < next) return false;  // a worker has it already
    const bool speedUnknown = SpeedUnknown();
    if (!speedUnknown && HasRoom(index, next)) return true;
    // Room comes with the workers' claims: beyond the rows ahead, with the claim that brings the
    // row within them; within them, as the claims take the bytes ahead. The speed's finding
    // wakes the stage too.
    const bool tooManyRows = !speedUnknown && index >= next + Limits.Rows;
    Feed.Await([&] { return Stopped() || (speedUnknown && !SpeedUnknown()); },
               tooManyRows ? index - Limits.Rows + 1 : next + 1);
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
    // One thread looks; the others sleep until it finds the tree cold (Advise wakes them).
    Feed.Await([this] { return !Warm() || Stopped(); });
    return;
  }
  const bool more = MoreRowsMayCome();
  const int32_t rows = RowCount();
  const int32_t next = Feed.NextRow();
  if (next >= rows) {
    if (more) {
      Feed.Await([&] { return RowCount() > rows || !MoreRowsMayCome() || Stopped(); });
      return;
    }
    // The run is over: the threads asleep above wake to end.
    Ended.store(true, std::memory_order_relaxed);
    Feed.Wake();
    return;
  }
  const int32_t index = next + std::min(Limits.Rows, rows - next) / 2;
  // A file not in memory: the tree is cold from here on, and every thread reads ahead again
  // from the workers' row.
  if (HasRoom(index, next)) Advise(index);
  if (!Warm()) {
    int32_t claim = Claim.load(std::memory_order_relaxed);
    while (claim < next && !Claim.compare_exchange_weak(claim, next, std::memory_order_relaxed)) {
    }
    return;
  }
  // The same rows would show the same file: the next look waits for the workers to move on or
  // the walk to add rows, and then a pause, the one wait on a clock here.
  Feed.Await([&] { return RowCount() > rows || Stopped(); }, next + 1);
  Pause(kProbePause);
}

void TReadAhead::Advise(int32_t index) {
  QString path;
  {
    // A copy taken while the rows cannot move; the walker may move them right after.
    const std::shared_lock<std::shared_mutex> lock(Feed.RowsLock());
    path = Rows[size_t(index)].Path;
  }
  const TReadAdvice advice = AdviseWillRead(AbsolutePath(path, Folder), Limits.BytesPerFile);
  Advised.fetch_add(1, std::memory_order_relaxed);
  if (advice.Cached)
    CachedInARow.fetch_add(1, std::memory_order_relaxed);
  else if (advice.Bytes >= 0 && CachedInARow.exchange(0, std::memory_order_relaxed) >= Limits.WarmAfter)
    Feed.Wake();  // the tree turned cold: the threads asleep in Probe read ahead again
  const int64_t bytes = advice.Bytes;
  if (bytes <= 0) return;
  const std::lock_guard<std::mutex> lock(Lock);
  Ahead.emplace_back(index, bytes);
  AheadBytes += bytes;
}

}  // namespace velk

#pragma once
// Rows that reach the workers while a folder walk is still adding them, so hashing starts
// with the first folder instead of after the last. The walker appends rows and publishes them;
// workers claim only published rows. The row storage must not move while a worker or the
// read-ahead stage holds a row: before it grows, the walker waits until the workers have
// finished every published row (or have all ended), and holds the read-ahead stage off.
// Every wait here sleeps until the other side signals: a worker until rows are published or
// the feed ends, the walker until a row is finished or a worker leaves.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <shared_mutex>

#include "engine/shared_hashing.h"

namespace velk {

class TRowFeed : public THelperThreads {
 public:
  // A run whose rows are all there: `rows` published, nothing more to come.
  void Close(int32_t rows);
  // A run whose rows are still being added: the first `rows` rows are there.
  void Open(int32_t rows);
  // Walker: rows up to `rows` are complete and may be claimed; Close publishes the last ones.
  void Publish(int32_t rows);

  // Worker: claims the row `next` names once it is published, and moves `next` past it; false
  // when the feed ended with every row claimed, or `stop` was raised first. Whoever raises the
  // stop calls Stopped, which wakes the workers asleep here.
  bool Claim(std::atomic<int32_t>& next, const std::atomic<bool>& stop, int32_t& index);
  // After the stop flag was raised: the workers asleep in Claim wake to see it and leave, and
  // so free a walker waiting for them in WaitUntilIdle.
  void Stopped();
  int32_t Published() const { return PublishedRows.load(std::memory_order_acquire); }
  bool Ended() const { return FeedEnded.load(std::memory_order_acquire); }

  // Worker threads whose job loop runs; added before they start, each one leaves once.
  void WorkersStarted(int count) { RunningWorkers.fetch_add(count, std::memory_order_relaxed); }
  void WorkerLeft();
  // Worker: counts a finished row in `finished` (the run's count of finished rows).
  void RowFinished(std::atomic<int32_t>& finished);
  // Walker: waits until no worker holds a row or is about to claim one: `finished` covers every
  // published row from `firstRow` and every running worker sleeps in Claim, or every worker has
  // left. A worker woken between its test of the count and its claim would otherwise claim
  // against counts the walker restarts when it recycles the rows.
  void WaitUntilIdle(const std::atomic<int32_t>& finished, int32_t firstRow);

  // The run's threads: one per worker it may have. Those no worker uses (asleep in Claim, ended,
  // or never started because there were fewer rows) are lent to a worker's large file.
  void SetThreads(int threads);
  // The system refused the run's worker threads past the first `threads`: the refused ones
  // are not there to lend.
  void LimitThreads(int threads);
  bool Borrow() override;
  bool Recalled() override;
  void GiveBack() override;
  // Threads lent to helpers since SetThreads, all told: whether large files were shared.
  int LentInAll() const;

  // Held shared by the read-ahead stage while it reads a row, and exclusively by the walker
  // while the rows move to larger storage.
  std::shared_mutex& RowsLock() const { return Lock; }

 private:
  // Wakes the workers asleep in Claim, as many as `rows` new rows need, or all of them.
  void WakeWorkers(int32_t rows);
  void WakeWalker();
  // Threads no worker and no helper uses; below zero when a worker woke while they were lent.
  // Called with WaitLock held.
  int SpareThreads() const;

  std::atomic<int32_t> PublishedRows{0};
  std::atomic<bool> FeedEnded{true};
  std::atomic<int> RunningWorkers{0};
  std::atomic<bool> WalkerWaiting{false};
  std::atomic<int32_t> WalkerTarget{INT32_MAX};  // the count of finished rows the walker waits for
  mutable std::mutex WaitLock;  // guards Sleepers, and orders each wait against its signal
  int Sleepers = 0;             // workers asleep in Claim
  int Threads = 0;              // guarded by WaitLock, as are the next two
  int Lent = 0;                 // threads lent to helpers
  int LentEver = 0;             // and counted as lent since SetThreads
  std::condition_variable RowsChanged;
  std::condition_variable WorkChanged;
  mutable std::shared_mutex Lock;
};

}  // namespace velk

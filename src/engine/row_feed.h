#pragma once
// Rows that reach the workers while a folder walk is still adding them, so hashing starts
// with the first folder instead of after the last. The walker appends rows and publishes them;
// workers claim only published rows. The row storage must not move while a worker or the
// read-ahead stage holds a row: before it grows, the walker waits until the workers have
// finished every published row (or have all ended), and holds the read-ahead stage off.
// Every wait here sleeps until the other side signals: a worker until rows are published or
// the feed ends, the walker until a row is finished or a worker leaves, the read-ahead stage
// until rows are published, the feed ends, the run stops or the claims reach the row it waits for.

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
  // The claims start again at `firstRow`, over an open feed whose rows end there: nothing is
  // claimable until rows past it are published. No worker may hold a row or be about to claim one.
  void Restart(int32_t firstRow);

  // Worker: claims the next row once it is published; false when the feed ended with every row
  // claimed, or `stop` was raised first. Whoever raises the stop calls Stopped, which wakes the
  // workers asleep here.
  bool Claim(const std::atomic<bool>& stop, int32_t& index);
  // The row the next claim takes: every row before it, from the first, was claimed.
  int32_t NextRow() const { return Next.load(std::memory_order_relaxed); }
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
  // Tests' signs that a side of the feed does nothing more until something changes: waits until
  // `workers` workers sleep in Claim; and until the walker sleeps in WaitUntilIdle (true) or has
  // returned from it (false).
  void WaitUntilWorkersSleep(int workers) const;
  bool WaitUntilWalkerSleeps() const;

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

  // The read-ahead stage: sleeps unless `ready` holds, until rows are published, the feed ends, the
  // run stops, Wake is called or, where `claimMark` is given, the claims reach it (NextRow() >=
  // claimMark). It may wake for other reasons: the caller tests again.
  template <class TReady>
  void Await(TReady ready, int32_t claimMark = INT32_MAX) const;
  // Wakes the stage to look again at what the feed does not see change: the storage speed, the
  // stage's own end, a tree that turned cold.
  void Wake() const;
  // A thread of the stage has ended: it rests for good, until the stage has joined its threads.
  void WatcherLeft() const;
  void WatchersJoined(int threads) const;
  // Waits until `threads` threads of the stage rest: asleep in Await with nothing on its way to
  // wake them, or ended. A test's signal that the stage does nothing more until something changes.
  void WaitUntilResting(int threads) const;

  // Held shared by the read-ahead stage while it reads a row, and exclusively by the walker
  // while the rows move to larger storage.
  std::shared_mutex& RowsLock() const { return Lock; }

 private:
  // Wakes the workers asleep in Claim, as many as `rows` new rows need, or all of them.
  void WakeWorkers(int32_t rows);
  void WakeWalker();
  // Wakes the stage if it sleeps in Await; called after what it waits for has changed.
  void WakeWatchers() const;
  // Threads no worker and no helper uses; below zero when a worker woke while they were lent.
  // Called with WaitLock held.
  int SpareThreads() const;

  std::atomic<int32_t> Next{0};  // the claim counter
  std::atomic<int32_t> PublishedRows{0};
  std::atomic<bool> FeedEnded{true};
  std::atomic<int> RunningWorkers{0};
  std::atomic<bool> WalkerWaiting{false};
  std::atomic<int32_t> WalkerTarget{INT32_MAX};  // the count of finished rows the walker waits for
  mutable std::mutex WaitLock;  // guards Sleepers and WalkerReturns, and orders each wait against its signal
  int Sleepers = 0;             // workers asleep in Claim
  int WalkerReturns = 0;        // from WaitUntilIdle, since the feed was made
  int Threads = 0;              // guarded by WaitLock, as are the next two
  int Lent = 0;                 // threads lent to helpers
  int LentEver = 0;             // and counted as lent since SetThreads
  std::condition_variable RowsChanged;
  std::condition_variable WorkChanged;
  mutable std::condition_variable SleepersChanged;  // a worker or the walker has gone to sleep, or the walker returned
  mutable std::shared_mutex Lock;
  // The stage's waits, apart from the workers' and the walker's so that neither wakes the other.
  // Each sleeping thread of the stage has its own condition, so a claim wakes only the thread
  // it makes room for, not every thread of a deep stage.
  struct TWatch {
    int32_t Mark = INT32_MAX;  // the claim that wakes it
    std::condition_variable Woken;
    bool Signalled = false;
    TWatch* Later = nullptr;
  };
  // Wakes one watch, with WatchLock held.
  void Signal(TWatch& watch) const;
  // Wakes the watches whose mark the claims reached, and marks the lowest of the others.
  void ClaimReached(int32_t next) const;
  // Takes `watch` out of the sleeping ones, with WatchLock held.
  void Unlink(const TWatch& watch) const;
  mutable std::mutex WatchLock;  // orders each of the stage's waits against its signal
  mutable TWatch* Watches = nullptr;  // the stage's sleeping threads, guarded by WatchLock
  mutable std::atomic<int> Watchers{0};  // the stage's threads in Await
  mutable std::atomic<int32_t> ClaimMark{INT32_MAX};  // at most the lowest Mark of the watches
  mutable int Resting = 0;  // watches not signalled, and stage threads ended; guarded by WatchLock
  mutable std::condition_variable RestingChanged;
};

template <class TReady>
void TRowFeed::Await(TReady ready, int32_t claimMark) const {
  std::unique_lock<std::mutex> lock(WatchLock);
  // Counted and marked before the tests: either the signal's side sees a watcher and its mark, or
  // the tests see what it changed.
  Watchers.fetch_add(1);
  if (claimMark < ClaimMark.load()) ClaimMark.store(claimMark);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (!ready() && Next.load() < claimMark) {
    TWatch watch;
    watch.Mark = claimMark;
    watch.Later = Watches;
    Watches = &watch;
    ++Resting;
    RestingChanged.notify_all();
    watch.Woken.wait(lock);
    if (!watch.Signalled) --Resting;  // woken by the system, not by a change
    Unlink(watch);
  }
  Watchers.fetch_sub(1);
}

}  // namespace velk

#include "engine/row_feed.h"

#include <algorithm>

namespace velk {

void TRowFeed::Close(int32_t rows) {
  // Sequentially consistent, as in Publish: the stage sees the end, or is woken.
  PublishedRows.store(rows);
  FeedEnded.store(true);
  WakeWorkers(INT32_MAX);
  WakeWatchers();
}

void TRowFeed::Open(int32_t rows) {
  FeedEnded.store(false, std::memory_order_relaxed);
  PublishedRows.store(rows, std::memory_order_release);
}

void TRowFeed::Publish(int32_t rows) {
  // Sequentially consistent with the stage's count of watchers: it sees the rows, or is woken.
  const int32_t before = PublishedRows.exchange(rows);
  if (rows <= before) return;
  WakeWorkers(rows - before);
  WakeWatchers();
}

void TRowFeed::Restart(int32_t firstRow) {
  // Nothing is claimable before the claims restart: a worker's claim is always below the count.
  // Released after it, so a worker that reads the restarted claims reads the restarted count.
  Open(firstRow);
  Next.store(firstRow, std::memory_order_release);
}

void TRowFeed::WakeWorkers(int32_t rows) {
  int wake;
  {
    // Taken after the change, so a worker between its test and its sleep cannot miss it.
    const std::lock_guard<std::mutex> lock(WaitLock);
    wake = int(std::min<int64_t>(rows, Sleepers));
    if (wake == Sleepers) {
      RowsChanged.notify_all();
      return;
    }
  }
  // Any sleeper may take any new row: one woken per row is enough, and a thousand idle
  // workers are not all woken for each folder.
  for (int i = 0; i < wake; ++i) RowsChanged.notify_one();
}

bool TRowFeed::Claim(const std::atomic<bool>& stop, int32_t& index) {
  auto claimable = [&] { return Next.load(std::memory_order_relaxed) < Published(); };
  for (;;) {
    if (stop.load(std::memory_order_relaxed)) return false;
    // The end is read before the count: rows published before the end are all seen.
    const bool ended = Ended();
    // Acquired: a claim counter restarted by the walker comes with its restarted count.
    int32_t claim = Next.load(std::memory_order_acquire);
    while (claim < Published())
      // Sequentially consistent with the stage's mark: it sees the claim, or the claim sees its mark.
      if (Next.compare_exchange_weak(claim, claim + 1, std::memory_order_seq_cst, std::memory_order_acquire)) {
        if (claim + 1 >= ClaimMark.load()) ClaimReached(claim + 1);
        index = claim;
        return true;
      }
    if (ended) return false;
    std::unique_lock<std::mutex> lock(WaitLock);
    ++Sleepers;
    if (WalkerWaiting.load()) WorkChanged.notify_one();  // the walker may be waiting for this rest
    SleepersChanged.notify_all();
    RowsChanged.wait(lock, [&] { return claimable() || Ended() || stop.load(std::memory_order_relaxed); });
    --Sleepers;
  }
}

void TRowFeed::Stopped() {
  // Taken after the flag, so a worker between its test and its sleep cannot miss it.
  { const std::lock_guard<std::mutex> lock(WaitLock); }
  RowsChanged.notify_all();
  Wake();
}

void TRowFeed::WakeWatchers() const {
  if (Watchers.load() > 0) Wake();
}

void TRowFeed::Wake() const {
  // Taken after the change, so a stage thread between its test and its sleep cannot miss it.
  const std::lock_guard<std::mutex> lock(WatchLock);
  // Every sleeper wakes, and sets its mark again if it sleeps on.
  ClaimMark.store(INT32_MAX);
  for (TWatch* watch = Watches; watch; watch = watch->Later) Signal(*watch);
}

void TRowFeed::Signal(TWatch& watch) const {
  if (watch.Signalled) return;
  watch.Signalled = true;
  watch.Mark = INT32_MAX;
  --Resting;
  watch.Woken.notify_one();
}

void TRowFeed::WatcherLeft() const {
  const std::lock_guard<std::mutex> lock(WatchLock);
  ++Resting;
  RestingChanged.notify_all();
}

void TRowFeed::WatchersJoined(int threads) const {
  const std::lock_guard<std::mutex> lock(WatchLock);
  Resting -= threads;
}

void TRowFeed::WaitUntilResting(int threads) const {
  std::unique_lock<std::mutex> lock(WatchLock);
  RestingChanged.wait(lock, [&] { return Resting >= threads; });
}

void TRowFeed::ClaimReached(int32_t next) const {
  const std::lock_guard<std::mutex> lock(WatchLock);
  int32_t lowest = INT32_MAX;
  for (TWatch* watch = Watches; watch; watch = watch->Later) {
    if (watch->Mark <= next) Signal(*watch);
    lowest = std::min(lowest, watch->Mark);
  }
  ClaimMark.store(lowest);
}

void TRowFeed::Unlink(const TWatch& watch) const {
  TWatch** link = &Watches;
  while (*link != &watch) link = &(*link)->Later;
  *link = watch.Later;
}

void TRowFeed::WorkerLeft() {
  RunningWorkers.fetch_sub(1);
  WakeWalker();
}

void TRowFeed::RowFinished(std::atomic<int32_t>& finished) {
  // Sequentially consistent with the walker's target and flag: either the walker sees the count, or
  // this worker sees the walker waiting. Only the row it waits for wakes it: a wait over many
  // rows in flight would otherwise switch threads once a row.
  if (finished.fetch_add(1) + 1 >= WalkerTarget.load()) WakeWalker();
}

void TRowFeed::WakeWalker() {
  if (!WalkerWaiting.load()) return;
  { const std::lock_guard<std::mutex> lock(WaitLock); }
  WorkChanged.notify_one();
}

void TRowFeed::WaitUntilIdle(const std::atomic<int32_t>& finished, int32_t firstRow) {
  const int32_t target = Published() - firstRow;
  std::unique_lock<std::mutex> lock(WaitLock);
  WalkerTarget.store(target);
  WalkerWaiting.store(true);
  SleepersChanged.notify_all();  // seen once the wait below lets go of the lock, if it sleeps
  WorkChanged.wait(lock, [&] {
    const int running = RunningWorkers.load();
    return running <= 0 || (finished.load() >= target && Sleepers >= running);
  });
  WalkerWaiting.store(false);
  WalkerTarget.store(INT32_MAX);
  ++WalkerReturns;
  SleepersChanged.notify_all();
}

void TRowFeed::WaitUntilWorkersSleep(int workers) const {
  std::unique_lock<std::mutex> lock(WaitLock);
  SleepersChanged.wait(lock, [&] { return Sleepers >= workers; });
}

bool TRowFeed::WaitUntilWalkerSleeps() const {
  // The walker waits with the lock held from the flag's rise until it sleeps, and lowers the flag
  // before it lets go of the lock again: seen under the lock, the flag means it sleeps.
  std::unique_lock<std::mutex> lock(WaitLock);
  SleepersChanged.wait(lock, [&] { return WalkerWaiting.load() || WalkerReturns > 0; });
  return WalkerWaiting.load();
}

void TRowFeed::SetThreads(int threads) {
  const std::lock_guard<std::mutex> lock(WaitLock);
  Threads = threads;
  Lent = 0;
  LentEver = 0;
}

void TRowFeed::LimitThreads(int threads) {
  const std::lock_guard<std::mutex> lock(WaitLock);
  Threads = std::min(Threads, threads);
}

int TRowFeed::SpareThreads() const { return Threads - (RunningWorkers.load() - Sleepers) - Lent; }

bool TRowFeed::Borrow() {
  const std::lock_guard<std::mutex> lock(WaitLock);
  if (SpareThreads() <= 0) return false;
  ++Lent;
  ++LentEver;
  return true;
}

bool TRowFeed::Recalled() {
  const std::lock_guard<std::mutex> lock(WaitLock);
  return SpareThreads() < 0;
}

void TRowFeed::GiveBack() {
  const std::lock_guard<std::mutex> lock(WaitLock);
  --Lent;
}

int TRowFeed::LentInAll() const {
  const std::lock_guard<std::mutex> lock(WaitLock);
  return LentEver;
}

}  // namespace velk

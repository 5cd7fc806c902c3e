#pragma once
// Rows that reach the workers while a folder walk is still adding them, so hashing starts
// with the first folder instead of after the last. The walker appends rows and publishes them;
// workers claim only published rows. The row storage must not move while a worker or the
// read-ahead stage holds a row: before it grows, the walker waits until the workers have
// finished every published row (or have all ended), and holds the read-ahead stage off.

#include <atomic>
#include <cstdint>
#include <shared_mutex>

namespace velk {

class TRowFeed {
 public:
  // A run whose rows are all there: `rows` published, nothing more to come.
  void Close(int32_t rows);
  // A run whose rows are still being added: the first `rows` rows are there.
  void Open(int32_t rows);
  // Walker: rows up to `rows` are complete and may be claimed; Close publishes the last ones.
  void Publish(int32_t rows);

  // Worker: waits until row `index` is published; false when the feed ended below it or
  // `stop` was raised first.
  bool WaitFor(int32_t index, const std::atomic<bool>& stop) const;
  int32_t Published() const { return PublishedRows.load(std::memory_order_acquire); }
  bool Ended() const { return FeedEnded.load(std::memory_order_acquire); }

  // Worker threads whose job loop runs; set before they start, each one leaves once.
  void WorkersStarted(int count) { RunningWorkers.store(count, std::memory_order_relaxed); }
  void WorkerLeft() { RunningWorkers.fetch_sub(1, std::memory_order_release); }
  // Walker: waits until no worker holds a row: `finished` (the run's count of finished rows,
  // raised with release after each row) covers every published row from `firstRow`, or every
  // worker has left.
  void WaitUntilIdle(const std::atomic<int32_t>& finished, int32_t firstRow) const;

  // Held shared by the read-ahead stage while it reads a row, and exclusively by the walker
  // while the rows move to larger storage.
  std::shared_mutex& RowsLock() const { return Lock; }

 private:
  std::atomic<int32_t> PublishedRows{0};
  std::atomic<bool> FeedEnded{true};
  std::atomic<int> RunningWorkers{0};
  mutable std::shared_mutex Lock;
};

}  // namespace velk

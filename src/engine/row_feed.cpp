#include "engine/row_feed.h"

#include <chrono>
#include <thread>

namespace velk {
namespace {

// A waiting worker or walker checks again this often: short beside hashing a folder's files,
// long enough that waiting costs no processor time worth counting.
constexpr auto kPause = std::chrono::microseconds(100);

}  // namespace

void TRowFeed::Close(int32_t rows) {
  PublishedRows.store(rows, std::memory_order_release);
  FeedEnded.store(true, std::memory_order_release);
}

void TRowFeed::Open(int32_t rows) {
  FeedEnded.store(false, std::memory_order_relaxed);
  PublishedRows.store(rows, std::memory_order_release);
}

void TRowFeed::Publish(int32_t rows) { PublishedRows.store(rows, std::memory_order_release); }

bool TRowFeed::WaitFor(int32_t index, const std::atomic<bool>& stop) const {
  for (;;) {
    // The end is read before the count: rows published before the end are all seen.
    const bool ended = Ended();
    if (index < Published()) return true;
    if (ended || stop.load(std::memory_order_relaxed)) return false;
    std::this_thread::sleep_for(kPause);
  }
}

void TRowFeed::WaitUntilIdle(const std::atomic<int32_t>& finished, int32_t firstRow) const {
  const int32_t published = Published();
  while (finished.load(std::memory_order_acquire) < published - firstRow &&
         RunningWorkers.load(std::memory_order_acquire) > 0)
    std::this_thread::sleep_for(kPause);
}

}  // namespace velk

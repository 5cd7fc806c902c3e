#include "engine/file_progress.h"

#include <chrono>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "engine/worker_host.h"

namespace velk {

int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TFileProgressLook ReadLongest(const TFileProgressLook* looks, int count) {
  TFileProgressLook longest;
  for (int i = 0; i < count; ++i)
    if (looks[i].Row >= 0 && (longest.Row < 0 || looks[i].StartedMs < longest.StartedMs)) longest = looks[i];
  return longest;
}

TCurrentFile TWorkerRun::CurrentFile() const {
  std::vector<TFileProgressLook> looks(static_cast<size_t>(MaxWorkers));
  for (int i = 0; i < MaxWorkers; ++i) {
    const TFileProgress& slot = FileSlots[size_t(i)];
    looks[size_t(i)] = {slot.Row.load(std::memory_order_relaxed), slot.Bytes.load(std::memory_order_relaxed),
                        slot.Size.load(std::memory_order_relaxed), slot.StartedMs.load(std::memory_order_relaxed)};
  }
  const TFileProgressLook longest = ReadLongest(looks.data(), MaxWorkers);
  TCurrentFile current;
  // Between files, the one begun last is named, without a share read.
  const int32_t row = longest.Row >= 0 ? longest.Row : RunProgress.CurrentRow.load(std::memory_order_relaxed);
  if (row < 0) return current;
  {
    // A row's Path is never written during a run; only the storage's move is waited for.
    const std::shared_lock<std::shared_mutex> lock(Feed.RowsLock());
    current.Path = Rows[size_t(row)].Path;
  }
  if (longest.Row < 0) return current;
  current.Bytes = longest.Bytes;
  current.Size = longest.Size;
  current.Milliseconds = SteadyMilliseconds() - longest.StartedMs;
  return current;
}

}  // namespace velk

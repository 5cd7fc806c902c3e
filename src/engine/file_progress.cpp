#include "engine/file_progress.h"

#include <chrono>
#include <mutex>
#include <shared_mutex>

#include "engine/worker_host.h"

namespace velk {

int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TCurrentFile TWorkerRun::CurrentFile() const {
  TCurrentFile current;
  const int32_t row = RunProgress.CurrentRow.load(std::memory_order_relaxed);
  if (row < 0) return current;
  {
    // A row's Path is never written during a run; only the storage's move is waited for.
    const std::shared_lock<std::shared_mutex> lock(Feed.RowsLock());
    current.Path = Rows[size_t(row)].Path;
  }
  for (int i = 0; i < MaxWorkers; ++i) {
    const TFileProgress& slot = FileSlots[size_t(i)];
    if (slot.Row.load(std::memory_order_relaxed) != row) continue;
    current.Bytes = slot.Bytes.load(std::memory_order_relaxed);
    current.Size = slot.Size.load(std::memory_order_relaxed);
    current.Milliseconds = SteadyMilliseconds() - slot.StartedMs.load(std::memory_order_relaxed);
    break;
  }
  return current;
}

}  // namespace velk

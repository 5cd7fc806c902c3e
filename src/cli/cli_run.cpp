#include "cli/cli_run.h"

#include <memory>

#include "cli/cli_progress.h"
#include "platform/processor_count.h"

namespace velk {

TCliRun::TCliRun(int workers, bool showProgress) : Workers(workers), ShowProgress(showProgress) {}

void TCliRun::Hash(const TWorkerParams& params) {
  if (RowList.empty()) return;
  RunProgress.Reset();
  std::unique_ptr<TCliProgress> progress;
  if (ShowProgress) progress = std::make_unique<TCliProgress>(RunProgress.JobsDone, int(RowList.size()), stderr);
  RunningWorkers = Workers > 0 ? Workers : ProcessorCount();
  NextJobCounter.store(0, std::memory_order_relaxed);
  StartWorkers(*this, params, RunningWorkers);
  Loop.exec();
}

void TCliRun::WorkerTerminated(TthdWorker*) {
  if (--RunningWorkers == 0) Loop.quit();
}

}  // namespace velk

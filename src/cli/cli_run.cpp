#include "cli/cli_run.h"

#include "cli/cli_progress.h"
#include "platform/processor_count.h"

namespace velk {

TCliRun::TCliRun(int workers, bool showProgress) : Workers(workers), ShowProgress(showProgress) {}

TCliRun::~TCliRun() = default;

void TCliRun::Hash(const TWorkerParams& params) {
  if (Rows_.empty()) return;
  std::unique_ptr<TCliProgress> progress;
  if (ShowProgress) progress = std::make_unique<TCliProgress>(JobsDone, int(Rows_.size()), stderr);
  JobsDone = 0;
  RunningWorkers = Workers > 0 ? Workers : ProcessorCount();
  NextJobCounter.store(0, std::memory_order_relaxed);
  StartWorkers(*this, params, RunningWorkers);
  Loop.exec();
}

void TCliRun::WorkerTerminated(TthdWorker*) {
  if (--RunningWorkers == 0) Loop.quit();
}

}  // namespace velk

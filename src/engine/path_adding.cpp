// Rows added on a thread of their own while the workers hash them: the walk of a large tree
// or a slow mount never holds up the thread that started the run.
#include <QCoreApplication>

#include "engine/path_adder.h"
#include "engine/worker_host.h"

namespace velk {

void TWorkerRun::StartAddingPaths(const TWorkerParams& params, int count, int32_t firstRow, QStringList paths,
                                  std::function<void(TRowsAdded)> added, size_t rowsBeforeGrowth) {
  if (AddingThread.joinable()) AddingThread.join();
  // Counted from the first: a run whose workers are all refused ends with the adding.
  ++LiveWorkers;
  AddingPaths = true;
  StartWhileAdding(params, count, firstRow, rowsBeforeGrowth);
  const bool started = ThreadStarted([&] {
    AddingThread = Starter([this, paths = std::move(paths), added] { AddPaths(paths, added); });
  });
  if (started) return;
  // The walk never runs: the workers end with the rows there were, and the host hears why.
  TRowsAdded outcome;
  outcome.NoThread = true;
  EndAdding(std::move(outcome), added);
}

void TWorkerRun::AddPaths(const QStringList& paths, const std::function<void(TRowsAdded)>& added) {
  TRowsAdded outcome;
  try {
    // One adder for the whole batch, so the settled paths are indexed once, not per path.
    TPathAdder adder(Rows, FirstRow);
    adder.OnFolder = [&outcome](const QString& folder) { outcome.Folders.append(folder); };
    adder.OnRowsAdded = [this] { PublishRows(); };
    adder.BeforeGrowth = [this] { GrowRows(); };
    adder.Stopped = [this] { return Stopped(); };
    for (const QString& path : paths) {
      adder.AddPath(path);
      PublishRows();
    }
  } catch (...) {
    // The workers wait for rows that will not come: the run stops, keeping the rows added.
    Stop();
    outcome.Error = std::current_exception();
  }
  EndAdding(std::move(outcome), added);
}

void TWorkerRun::EndAdding(TRowsAdded outcome, const std::function<void(TRowsAdded)>& added) {
  EndRows();
  // The adding's last step: the run cannot end before it is served, as it counts as a worker.
  QMetaObject::invokeMethod(
      &Receiver,
      [this, added, outcome = std::move(outcome)]() mutable {
        AddingPaths = false;
        added(std::move(outcome));
        WorkerEnded();
      },
      Qt::QueuedConnection);
}

}  // namespace velk

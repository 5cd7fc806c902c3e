// Rows added on a thread of their own while the workers hash them: the walk of a large tree
// or a slow mount never holds up the thread that started the run.
#include <QCoreApplication>

#include "engine/path_adder.h"
#include "engine/worker_host.h"

namespace velk {

void TWorkerRun::StartAddingPaths(const TWorkerParams& params, int count, int32_t firstRow, QStringList paths,
                                  std::function<void(TRowsAdded)> added, size_t rowsBeforeGrowth) {
  if (AddingThread.joinable()) AddingThread.join();
  StartWhileAdding(params, count, firstRow, rowsBeforeGrowth);
  AddingPaths = true;
  ++LiveWorkers;
  AddingThread = std::thread([this, paths = std::move(paths), added = std::move(added)] { AddPaths(paths, added); });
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
  EndRows();
  // The thread's last step: the run cannot end before it is served, as it counts as a worker.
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

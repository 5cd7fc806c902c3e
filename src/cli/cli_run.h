#pragma once
// One velk-cli run: the rows and the workers that hash them.

#include <QEventLoop>
#include <QObject>
#include <atomic>

#include "core/file_entry.h"
#include "engine/worker.h"
#include "engine/worker_params.h"

namespace velk {

class TCliRun : public QObject, public TWorkerHost {
 public:
  // `workers` 0 means one per processor. With `showProgress`, a progress line is drawn on
  // standard error while the workers run.
  TCliRun(int workers, bool showProgress);

  // The rows to hash; append before Hash.
  FileList& Files() { return RowList; }

  // Hashes every row and returns when the last worker has ended.
  void Hash(const TWorkerParams& params);

  QObject* HostObject() override { return this; }
  FileList& Rows() override { return RowList; }
  std::atomic<int32_t>& NextJob() override { return NextJobCounter; }
  const std::atomic<bool>& Closing() const override { return ClosingFlag; }
  TRunProgress& Progress() override { return RunProgress; }
  void WorkerTerminated(TthdWorker* sender) override;

 private:
  const int Workers;
  const bool ShowProgress;
  FileList RowList;
  std::atomic<int32_t> NextJobCounter{0};
  std::atomic<bool> ClosingFlag{false};
  int RunningWorkers = 0;
  TRunProgress RunProgress;
  QEventLoop Loop;
};

}  // namespace velk

#pragma once
// The worker thread and its job loop, with the work area it hashes in: the engine's own, which
// the hosts never see (they use engine/worker_run.h).

#include <QLocale>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/row_hasher.h"
#include "engine/thread_start.h"
#include "engine/work_area.h"
#include "engine/worker_run.h"
#include "platform/file_type_name.h"

namespace velk {

class TthdWorker {
 public:
  // `progress` is where the worker shows how far it has read its file.
  TthdWorker(const TWorkerParams& params, TWorkerRun& run, TFileProgress& progress);
  TthdWorker(const TthdWorker&) = delete;
  TthdWorker& operator=(const TthdWorker&) = delete;
  ~TthdWorker();

  // Starts the job loop on a thread from `starter`. When it ends, the run hears of it on its
  // thread and the worker then frees itself, so keep no pointer once it started. Throws as the
  // starter does when the system refuses the thread; the worker is then the caller's to free.
  void Start(const TThreadStarter& starter);

  const TWorkerParams Params;

 private:
  void Execute();

  TWorkerRun& Run;
  std::unique_ptr<TWorkArea> Area;
  TFileTypeNames TypeNames;
  const QLocale Locale;  // the run's: the user's locale for upper-casing
  std::mutex StartLock;  // orders Start's store of the handle before the join
  std::thread Thread;
};

}  // namespace velk

#include "engine/worker.h"

#include <QCoreApplication>

#include "engine/row_hasher.h"
#include "platform/current_folder.h"
#include "platform/storage_kind.h"

namespace velk {

bool TWorkerHost::HashClaimedRow(int32_t, TFileEntry& row, const TWorkerParams& params, TWorkArea& area,
                                 const QLocale& locale, const std::atomic<bool>* stop) {
  return HashRow(row, params, area, locale, stop);
}

int TWorkerHost::ReadAheadDepthFor(const TFileList& rows, int32_t firstRow, const QString& folder) {
  if (firstRow >= int32_t(rows.size())) return 0;
  return ReadAheadDepth(StorageKindOf(AbsolutePath(rows[size_t(firstRow)].Path, folder)));
}

TthdWorker::TthdWorker(const TWorkerParams& params, TWorkerRun& run, TFileProgress& progress)
    : Params(params),
      Run(run),
      Area(std::make_unique<TWorkArea>()),
      Locale(run.RunLocale) {
  Area->Progress = &progress;
  Area->Helpers = &run.Feed;
  Area->Pacing.RunSpeed = &run.StorageSpeed;
  Area->Pacing.Feed = &run.Feed;
}

TthdWorker::~TthdWorker() {
  // The thread that started this worker may be the walk's: its Start has stored the handle.
  { const std::lock_guard<std::mutex> started(StartLock); }
  if (Thread.joinable()) Thread.join();
}

void TthdWorker::Start(const TThreadStarter& starter) {
  // Held until the handle is stored: the thread may end, and the run's thread delete this
  // worker, before the assignment below is done.
  const std::lock_guard<std::mutex> started(StartLock);
  Thread = starter([this] { Execute(); });
}

void TthdWorker::Execute() {
  TWorkerHost& host = Run.Host;
  TFileList& rows = Run.Rows;
  const std::atomic<bool>& closing = Run.StopFlag;
  TRunProgress& progress = Run.RunProgress;
  const TWorkerParams& params = Params;
  TRowFeed& feed = Run.Feed;

  int32_t index = 0;
  while (feed.Claim(closing, index)) {
    // Looked up after the claim: the rows may have moved while the worker waited.
    TFileEntry& row = rows[size_t(index)];
    PrepareRow(row, TypeNames);
    TFileProgress& file = *Area->Progress;
    file.Bytes.store(0, std::memory_order_relaxed);
    file.Size.store(-1, std::memory_order_relaxed);
    file.StartedMs.store(SteadyMilliseconds(), std::memory_order_relaxed);
    file.Row.store(index);  // after the resets: BytesRead never adds the last file's bytes again
    progress.CurrentRow.store(index, std::memory_order_relaxed);
    const bool hashed = host.HashClaimedRow(index, row, params, *Area, Locale, &closing);
    // Read no more: no share of it is shown, and its bytes join the finished files' after the
    // slot is left (TWorkerRun::BytesRead).
    file.Row.store(-1);
    progress.BytesDone.fetch_add(file.Bytes.load(std::memory_order_relaxed));
    if (!hashed) {
      Run.RowAbandoned(index);
      break;
    }
    if (closing.load(std::memory_order_relaxed)) break;
    host.RowFinished(index);
    // A walker that sees the count may move the row.
    feed.RowFinished(progress.JobsDone);
  }
  feed.WorkerLeft();

  // Posting the call orders it after every count above: the host reads them all when it runs.
  Run.QueueEnd([this] {
    Run.WorkerEnded();
    delete this;
  });
}

}  // namespace velk

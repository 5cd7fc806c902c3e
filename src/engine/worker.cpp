#include "engine/worker.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>

#include "engine/libs/library_setup.h"
#include "engine/read_ahead.h"
#include "engine/row_hasher.h"
#include "platform/path_join.h"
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
  while (feed.Claim(Run.NextJob, closing, index)) {
    // Looked up after the claim: the rows may have moved while the worker waited.
    TFileEntry& row = rows[size_t(index)];
    PrepareRow(row, TypeNames);
    TFileProgress& file = *Area->Progress;
    file.Bytes.store(0, std::memory_order_relaxed);
    file.Size.store(-1, std::memory_order_relaxed);
    file.StartedMs.store(SteadyMilliseconds(), std::memory_order_relaxed);
    file.Row.store(index, std::memory_order_relaxed);
    progress.CurrentRow.store(index, std::memory_order_relaxed);
    const bool hashed = host.HashClaimedRow(index, row, params, *Area, Locale, &closing);
    file.Row.store(-1, std::memory_order_relaxed);  // read no more: no share of it is shown
    if (!hashed) {
      host.RowAbandoned(index);
      break;
    }
    if (closing.load(std::memory_order_relaxed)) break;
    host.RowFinished(index);
    // A walker that sees the count may move the row.
    feed.RowFinished(progress.JobsDone);
  }
  feed.WorkerLeft();

  // Posting the call orders it after every count above: the host reads them all when it runs.
  QMetaObject::invokeMethod(
      &Run.Receiver,
      [this] {
        Run.WorkerEnded();
        delete this;
      },
      Qt::QueuedConnection);
}

TWorkerRun::TWorkerRun(TWorkerHost& host, TFileList& rows) : Host(host), Rows(rows) {}

TWorkerRun::~TWorkerRun() {
  if (AddingThread.joinable()) AddingThread.join();
}

void TWorkerRun::WorkerEnded() {
  if (--LiveWorkers == 0) {
    ReadAheadStage.reset();
    // The adding thread's end was queued as its last step: it is returning, if not gone.
    if (AddingThread.joinable()) AddingThread.join();
  }
  Host.WorkerTerminated();
}

void TWorkerRun::StartReadAhead() {
  ReadAheadPending = false;
  // A system that refused a worker has no thread to spare for reading ahead.
  if (Refused) return;
  if (const int depth = Host.ReadAheadDepthFor(Rows, FirstRow, RunParams.Folder); depth > 0)
    ReadAheadStage = std::make_unique<TReadAhead>(Rows, NextJob, StopFlag, depth, TReadAheadLimits{}, &Feed,
                                                  RunParams.Folder, &StorageSpeed, Starter);
}

void TWorkerRun::PublishRows() {
  const int32_t rows = int32_t(Rows.size());
  Feed.Publish(rows);
  // A stopped run starts nothing more: its host may be ending the rows after a failure.
  if (StopFlag.load(std::memory_order_relaxed)) return;
  LaunchWorkers();
  if (ReadAheadPending && rows > FirstRow && !StopFlag.load(std::memory_order_relaxed)) StartReadAhead();
}

void TWorkerRun::GrowRows() {
  // Every row so far goes to the workers first, so they are busy while the walker waits.
  PublishRows();
  Feed.WaitUntilIdle(RunProgress.JobsDone, FirstRow);
  const std::unique_lock<std::shared_mutex> lock(Feed.RowsLock());
  Rows.reserve(std::max<size_t>(2 * Rows.capacity(), 1024));
  Host.RowsGrown(Rows.capacity());
}

void TWorkerRun::RecycleRows() {
  PublishRows();
  // The progress counts the retired rows too.
  Feed.WaitUntilIdle(RunProgress.JobsDone, FirstRow - RetiredRows);
  // The stage reads rows by their index: it starts again over the next rows.
  ReadAheadStage.reset();
  Host.RowsRetiring();
  const std::unique_lock<std::shared_mutex> lock(Feed.RowsLock());
  // Nothing is claimable before the claims restart: a worker's claim is always below the count.
  // Released after it, so a worker that reads the restarted claims reads the restarted count.
  Feed.Open(FirstRow);
  NextJob.store(FirstRow, std::memory_order_release);
  RetiredRows += int32_t(Rows.size()) - FirstRow;
  Rows.erase(Rows.begin() + FirstRow, Rows.end());
  ReadAheadPending = true;
}

void TWorkerRun::EndRows() {
  PublishRows();
  Feed.Close(int32_t(Rows.size()));
  ReadAheadPending = false;
}

void TWorkerRun::LaunchWorkers() {
  const int32_t rows = Feed.Published() - FirstRow;
  const int wanted = int(std::clamp<int32_t>(rows, 1, MaxWorkers));
  if (wanted <= LaunchedWorkers || Refused) return;
  // All counted before the first starts, as a worker may leave at once, and a worker's large
  // file must not borrow the thread of one about to start.
  const int count = wanted - LaunchedWorkers;
  LiveWorkers += count;
  Feed.WorkersStarted(count);
  int started = 0;
  while (started < count && StartWorker(FileSlots[size_t(LaunchedWorkers)])) {
    ++LaunchedWorkers;
    ++started;
  }
  if (started == count) return;
  // The system refused one: the run goes on with those it got, and lends none it has not.
  Refused = true;
  Feed.LimitThreads(LaunchedWorkers);
  for (int i = started; i < count; ++i) Feed.WorkerLeft();
  LiveWorkers -= count - started;
  if (LaunchedWorkers == 0) RunWithoutWorkers();
}

bool TWorkerRun::StartWorker(TFileProgress& slot) {
  return ThreadStarted([&] {
    auto worker = std::make_unique<TthdWorker>(RunParams, *this, slot);  // its read buffer may be refused too
    worker->Start(Starter);
    worker.release();  // it frees itself once its loop has ended
  });
}

void TWorkerRun::RunWithoutWorkers() {
  NoWorker = true;
  // Raised before the rows' end, so a walker adding rows stops at its next entry.
  Stop();
  // The adding thread, where there is one, still counts, and its end tells the host. Else no
  // worker's end will: one is queued in its place, and counted until it is served, so the run
  // is one until its host has heard of the end.
  if (LiveWorkers.load() > 0) return;
  ++LiveWorkers;
  QMetaObject::invokeMethod(&Receiver, [this] { WorkerEnded(); }, Qt::QueuedConnection);
}

void TWorkerRun::BeginRun(const TWorkerParams& params, int count, int32_t firstRow) {
  PrepareLibrariesForThreads();
  RunLocale = QLocale::system();
  RunParams = params;
  MaxWorkers = std::max(count, 1);
  FileSlots = std::make_unique<TFileProgress[]>(size_t(MaxWorkers));
  Feed.SetThreads(MaxWorkers);
  LaunchedWorkers = 0;
  Refused = false;
  NoWorker = false;
  FirstRow = firstRow;
  RetiredRows = 0;
  NextJob.store(firstRow, std::memory_order_relaxed);
  StorageSpeed.store(TStorageSpeed::Unknown, std::memory_order_relaxed);
  RunProgress.Reset();
  StopFlag.store(false);
}

void TWorkerRun::Start(const TWorkerParams& params, int count, int32_t firstRow) {
  BeginRun(params, count, firstRow);
  Feed.Close(int32_t(Rows.size()));
  // The workers first: where the system starts few threads, they are the ones the run needs.
  LaunchWorkers();
  if (!StopFlag.load()) StartReadAhead();
}

void TWorkerRun::StartWhileAdding(const TWorkerParams& params, int count, int32_t firstRow, size_t rowsBeforeGrowth) {
  Rows.reserve(Rows.size() + rowsBeforeGrowth);
  Host.RowsGrown(Rows.capacity());
  BeginRun(params, count, firstRow);
  Feed.Open(int32_t(Rows.size()));
  ReadAheadPending = true;
  LaunchWorkers();
}

void TWorkerRun::Drain() const {
  while (LiveWorkers > 0) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    if (LiveWorkers > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace velk

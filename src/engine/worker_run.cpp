#include "engine/worker_run.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "core/verdict_counts.h"
#include "engine/libs/library_setup.h"
#include "engine/path_adder.h"
#include "engine/read_ahead.h"
#include "engine/stopped_run.h"
#include "engine/worker.h"

namespace velk {

TWorkerRun::TWorkerRun(TWorkerHost& host, TFileList& rows) : Host(host), Rows(rows) {}

TWorkerRun::~TWorkerRun() {
  if (AddingThread.joinable()) AddingThread.join();
  // A worker whose end was served may still be leaving QueueEnd: the lock is not destroyed held.
  const std::lock_guard<std::mutex> lock(EndLock);
}

bool TWorkerRun::OnRunThread() const { return QThread::currentThread() == Receiver.thread(); }

bool TWorkerRun::NoRowHeld() const {
  for (int i = 0; i < MaxWorkers; ++i)
    if (FileSlots[size_t(i)].Row.load(std::memory_order_relaxed) >= 0) return false;
  return true;
}

void TWorkerRun::RowAbandoned(int32_t index) {
  const std::lock_guard<std::mutex> lock(AbandonedLock);
  AbandonedRows.push_back(index);
}

void TWorkerRun::MarkStoppedRows() {
  Q_ASSERT(OnRunThread() && LiveWorkers.load() == 0);
  if (!Stopped()) return;
  TFileTypeNames typeNames;
  // Every worker has ended: the claim counter no longer moves, and what it passed was claimed.
  MarkNotComputed(Rows, AbandonedRows, NextRow(), typeNames, NoWorker ? kNoThreadText : kNotComputedText);
}

void TWorkerRun::WorkerEnded() {
  Q_ASSERT(OnRunThread());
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
    ReadAheadStage = std::make_unique<TReadAhead>(Rows, Feed, StopFlag, depth, TReadAheadLimits{}, RunParams.Folder,
                                                  &StorageSpeed, Starter);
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
  Q_ASSERT(OnRunThread());
  PublishRows();
  // The progress counts the retired rows too.
  Feed.WaitUntilIdle(RunProgress.JobsDone, FirstRow - RetiredRows);
  Q_ASSERT(NoRowHeld());
  // The stage reads rows by their index: it starts again over the next rows.
  ReadAheadStage.reset();
  Host.RowsRetiring();
  const std::unique_lock<std::shared_mutex> lock(Feed.RowsLock());
  Feed.Restart(FirstRow);
  RetiredRows += int32_t(Rows.size()) - FirstRow;
  Rows.erase(Rows.begin() + FirstRow, Rows.end());
  // The row begun last went with the others: until a worker begins one of the next, none is named.
  RunProgress.CurrentRow.store(-1, std::memory_order_relaxed);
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
  QueueEnd([this] { WorkerEnded(); });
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
  AbandonedRows.clear();  // no worker runs
  Feed.Restart(firstRow);
  StorageSpeed.store(TStorageSpeed::Unknown, std::memory_order_relaxed);
  RunProgress.Reset();
  StopFlag.store(false);
}

void TWorkerRun::Start(const TWorkerParams& params, int count, int32_t firstRow) {
  Q_ASSERT(OnRunThread());
  BeginRun(params, count, firstRow);
  Feed.Close(int32_t(Rows.size()));
  // The workers first: where the system starts few threads, they are the ones the run needs.
  LaunchWorkers();
  if (!StopFlag.load()) StartReadAhead();
}

void TWorkerRun::StartWhileAdding(const TWorkerParams& params, int count, int32_t firstRow, size_t rowsBeforeGrowth) {
  Q_ASSERT(OnRunThread());
  Rows.reserve(Rows.size() + rowsBeforeGrowth);
  Host.RowsGrown(Rows.capacity());
  BeginRun(params, count, firstRow);
  Feed.Open(int32_t(Rows.size()));
  ReadAheadPending = true;
  LaunchWorkers();
}

void TWorkerRun::Drain() {
  std::unique_lock<std::mutex> lock(EndLock);
  while (LiveWorkers.load() > 0) {
    const uint64_t seen = EndsQueued;
    lock.unlock();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    lock.lock();
    // An end queued after the look above moves the count; one queued before it was served.
    EndQueued.wait(lock, [&] { return LiveWorkers.load() == 0 || EndsQueued != seen; });
  }
}

void TWorkerRun::QueueEnd(std::function<void()> end) {
  // Posted and counted under the lock Drain returns with: once the end is served the run may be
  // destroyed, and nothing of it is touched after the unlock.
  const std::lock_guard<std::mutex> lock(EndLock);
  QMetaObject::invokeMethod(&Receiver, std::move(end), Qt::QueuedConnection);
  ++EndsQueued;
  EndQueued.notify_all();
}

// Rows added on a thread of their own while the workers hash them: the walk of a large tree
// or a slow mount never holds up the thread that started the run.
void TWorkerRun::StartAddingPaths(const TWorkerParams& params, int count, int32_t firstRow, QStringList paths,
                                  std::function<void(TPathsAdded)> added, size_t rowsBeforeGrowth,
                                  std::function<void(TPathAdder&)> rules) {
  if (AddingThread.joinable()) AddingThread.join();
  // Counted from the first: a run whose workers are all refused ends with the adding.
  ++LiveWorkers;
  AddingPaths = true;
  StartWhileAdding(params, count, firstRow, rowsBeforeGrowth);
  const bool started = ThreadStarted([&] {
    AddingThread = Starter(
        [this, paths = std::move(paths), added, rules = std::move(rules)] { AddPaths(paths, added, rules); });
  });
  if (started) return;
  // The walk never runs: the workers end with the rows there were, and the host hears why.
  TPathsAdded outcome;
  outcome.NoThread = true;
  EndAdding(std::move(outcome), added);
}

void TWorkerRun::AddPaths(const QStringList& paths, const std::function<void(TPathsAdded)>& added,
                          const std::function<void(TPathAdder&)>& rules) {
  TPathsAdded outcome;
  try {
    // One adder for the whole batch, so the settled paths are indexed once, not per path.
    TPathAdder adder(Rows, FirstRow);
    adder.OnFolder = [&outcome](const QString& folder) { outcome.Folders.append(folder); };
    adder.OnRowsAdded = [this] { PublishRows(); };
    adder.BeforeGrowth = [this] { GrowRows(); };
    adder.Stopped = [this] { return Stopped(); };
    if (rules) rules(adder);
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

void TWorkerRun::EndAdding(TPathsAdded outcome, const std::function<void(TPathsAdded)>& added) {
  EndRows();
  // The adding's last step: the run cannot end before it is served, as it counts as a worker.
  QueueEnd([this, added, outcome = std::move(outcome)]() mutable {
    AddingPaths = false;
    added(std::move(outcome));
    WorkerEnded();
  });
}

int64_t TWorkerRun::BytesRead() const {
  // The finished files first: a worker leaves its slot before it adds the file to them, so a
  // file is never counted twice.
  int64_t bytes = RunProgress.BytesDone.load();
  for (int i = 0; i < MaxWorkers; ++i) {
    const TFileProgress& slot = FileSlots[size_t(i)];
    if (slot.Row.load() >= 0) bytes += slot.Bytes.load();
  }
  return bytes;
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
    Q_ASSERT(size_t(row) < Rows.size());
    current.Path = Rows[size_t(row)].Path;
  }
  if (longest.Row < 0) return current;
  current.Bytes = longest.Bytes;
  current.Size = longest.Size;
  current.Milliseconds = SteadyMilliseconds() - longest.StartedMs;
  return current;
}

}  // namespace velk

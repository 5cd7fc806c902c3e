#include "engine/worker.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>

#include "engine/libs/library_setup.h"
#include "engine/row_hasher.h"
#include "platform/storage_kind.h"

namespace velk {
namespace {

template <class Fn>
void QueueOnHost(QObject* host, Fn&& fn) {
  QMetaObject::invokeMethod(host, std::forward<Fn>(fn), Qt::QueuedConnection);
}

}  // namespace

bool TWorkerHost::HashClaimedRow(int32_t, TFileEntry& row, const TWorkerParams& params, TWorkArea& area,
                                 const QLocale& locale, const std::atomic<bool>* stop) {
  return HashRow(row, params, area, locale, stop);
}

int TWorkerHost::ReadAheadDepthFor(int32_t firstRow) {
  const FileList& rows = Rows();
  return firstRow < int32_t(rows.size()) ? ReadAheadDepth(StorageKindOf(rows[size_t(firstRow)].Path)) : 0;
}

TthdWorker::TthdWorker(const TWorkerParams& params, TWorkerHost& host)
    : Params(params),
      Host(host),
      Area(std::make_unique<TWorkArea>()),
      Locale(QLocale::system()) {}

TthdWorker::~TthdWorker() {
  if (Thread.joinable()) Thread.join();
}

void TthdWorker::Start() { Thread = std::thread(&TthdWorker::Execute, this); }

void TthdWorker::Execute() {
  QObject* host = Host.HostObject();
  FileList& rows = Host.Rows();
  const std::atomic<bool>& closing = Host.Stopping();
  TRunProgress& progress = Host.Progress();
  const TWorkerParams& params = Params;
  TRowFeed& feed = Host.Feed;

  int32_t index = 0;
  while (feed.Claim(Host.NextJob(), closing, index)) {
    // Looked up after the claim: the rows may have moved while the worker waited.
    TFileEntry& row = rows[size_t(index)];
    PrepareRow(row, TypeNames);
    progress.CurrentRow.store(index, std::memory_order_relaxed);
    if (!Host.HashClaimedRow(index, row, params, *Area, Locale, &closing)) {
      Host.RowAbandoned(index);
      break;
    }
    if (closing.load(std::memory_order_relaxed)) break;
    Host.RowFinished(index);
    // A walker that sees the count may move the row.
    feed.RowFinished(progress.JobsDone);
  }
  feed.WorkerLeft();

  // Posting the call orders it after every count above: the host reads them all when it runs.
  QueueOnHost(host, [this] {
    if (--Host.LiveWorkers == 0) Host.ReadAheadStage.reset();
    Host.WorkerTerminated(this);
    delete this;
  });
}

void TWorkerHost::StartReadAhead() {
  ReadAheadPending = false;
  if (const int depth = ReadAheadDepthFor(FirstRow); depth > 0)
    ReadAheadStage = std::make_unique<TReadAhead>(Rows(), NextJob(), Stopping(), depth, TReadAheadLimits{}, &Feed);
}

void TWorkerHost::PublishRows() {
  const int32_t rows = int32_t(Rows().size());
  Feed.Publish(rows);
  if (!Stopping().load(std::memory_order_relaxed)) LaunchWorkers();
  if (ReadAheadPending && rows > FirstRow) StartReadAhead();
}

void TWorkerHost::GrowRows() {
  FileList& rows = Rows();
  // Every row so far goes to the workers first, so they are busy while the walker waits.
  PublishRows();
  Feed.WaitUntilIdle(Progress().JobsDone, FirstRow);
  const std::unique_lock<std::shared_mutex> lock(Feed.RowsLock());
  rows.reserve(std::max<size_t>(2 * rows.capacity(), 1024));
  RowsGrown(rows.capacity());
}

void TWorkerHost::EndRows() {
  PublishRows();
  Feed.Close(int32_t(Rows().size()));
  ReadAheadPending = false;
}

void TWorkerHost::LaunchWorkers() {
  const int32_t rows = Feed.Published() - FirstRow;
  const int wanted = int(std::clamp<int32_t>(rows, 1, MaxWorkers));
  if (wanted <= LaunchedWorkers) return;
  const int count = wanted - LaunchedWorkers;
  LaunchedWorkers = wanted;
  LiveWorkers += count;
  Feed.WorkersStarted(count);
  for (int i = 0; i < count; ++i) (new TthdWorker(RunParams, *this))->Start();
}

void TWorkerHost::BeginRun(const TWorkerParams& params, int count) {
  PrepareLibrariesForThreads();
  RunParams = params;
  MaxWorkers = std::max(count, 1);
  LaunchedWorkers = 0;
  FirstRow = NextJob().load(std::memory_order_relaxed);
}

void StartWorkers(TWorkerHost& host, const TWorkerParams& params, int count) {
  host.BeginRun(params, count);
  host.Feed.Close(int32_t(host.Rows().size()));
  host.StartReadAhead();
  host.LaunchWorkers();
}

void StartWorkersWhileAdding(TWorkerHost& host, const TWorkerParams& params, int count, size_t rowsBeforeGrowth) {
  FileList& rows = host.Rows();
  rows.reserve(rows.size() + rowsBeforeGrowth);
  host.RowsGrown(rows.capacity());
  host.BeginRun(params, count);
  host.Feed.Open(int32_t(host.Rows().size()));
  host.ReadAheadPending = true;
  host.LaunchWorkers();
}

void DrainWorkers(const TWorkerHost& host) {
  while (host.WorkersRunning() > 0) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    if (host.WorkersRunning() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace velk

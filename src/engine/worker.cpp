#include "engine/worker.h"

#include <QCoreApplication>
#include <chrono>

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
    : Algorithm(params.Algorithm),
      Encoding(params.Encoding),
      CaseApplies(params.CaseApplies),
      Lowercase(params.Lowercase),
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
  const TWorkerParams params = Params();
  const TRowFeed& feed = Host.Feed;

  while (!closing.load(std::memory_order_relaxed)) {
    const int32_t index = Host.NextJob().fetch_add(1, std::memory_order_relaxed);
    if (!feed.WaitFor(index, closing)) break;
    // Looked up after the wait: the rows may have moved while it lasted.
    TFileEntry& row = rows[size_t(index)];
    PrepareRow(row, TypeNames);
    progress.CurrentRow.store(index, std::memory_order_relaxed);
    if (!Host.HashClaimedRow(index, row, params, *Area, Locale, &closing)) {
      Host.RowAbandoned(index);
      break;
    }
    if (closing.load(std::memory_order_relaxed)) break;
    Host.RowFinished(index);
    // Released: a walker that sees the count may move the row.
    progress.JobsDone.fetch_add(1, std::memory_order_release);
  }
  Host.Feed.WorkerLeft();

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

void TWorkerHost::LaunchWorkers(const TWorkerParams& params, int count) {
  LiveWorkers = count;
  Feed.WorkersStarted(count);
  for (int i = 0; i < count; ++i) (new TthdWorker(params, *this))->Start();
}

void StartWorkers(TWorkerHost& host, const TWorkerParams& params, int count) {
  host.FirstRow = host.NextJob().load(std::memory_order_relaxed);
  host.Feed.Close(int32_t(host.Rows().size()));
  host.StartReadAhead();
  host.LaunchWorkers(params, count);
}

void StartWorkersWhileAdding(TWorkerHost& host, const TWorkerParams& params, int count, size_t rowsBeforeGrowth) {
  FileList& rows = host.Rows();
  rows.reserve(rows.size() + rowsBeforeGrowth);
  host.RowsGrown(rows.capacity());
  host.FirstRow = host.NextJob().load(std::memory_order_relaxed);
  host.Feed.Open(int32_t(host.Rows().size()));
  host.ReadAheadPending = true;
  host.LaunchWorkers(params, count);
}

void DrainWorkers(const int& running) {
  while (running > 0) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    if (running > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace velk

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
  const int32_t rowCount = int32_t(rows.size());

  while (!closing.load(std::memory_order_relaxed)) {
    const int32_t index = Host.NextJob().fetch_add(1, std::memory_order_relaxed);
    if (index >= rowCount) break;
    TFileEntry& row = rows[size_t(index)];
    PrepareRow(row, TypeNames);
    progress.CurrentRow.store(index, std::memory_order_relaxed);
    if (!Host.HashClaimedRow(index, row, params, *Area, Locale, &closing)) {
      Host.RowAbandoned(index);
      break;
    }
    if (closing.load(std::memory_order_relaxed)) break;
    Host.RowFinished(index);
    progress.JobsDone.fetch_add(1, std::memory_order_relaxed);
  }

  // Posting the call orders it after every count above: the host reads them all when it runs.
  QueueOnHost(host, [this] {
    if (--Host.LiveWorkers == 0) Host.ReadAheadStage.reset();
    Host.WorkerTerminated(this);
    delete this;
  });
}

void StartWorkers(TWorkerHost& host, const TWorkerParams& params, int count) {
  host.LiveWorkers = count;
  const int32_t firstRow = host.NextJob().load(std::memory_order_relaxed);
  if (const int depth = host.ReadAheadDepthFor(firstRow); depth > 0)
    host.ReadAheadStage = std::make_unique<TReadAhead>(host.Rows(), host.NextJob(), host.Stopping(), depth);
  for (int i = 0; i < count; ++i) (new TthdWorker(params, host))->Start();
}

void DrainWorkers(const int& running) {
  while (running > 0) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    if (running > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace velk

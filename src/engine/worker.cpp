#include "engine/worker.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>

#include "engine/row_hasher.h"

namespace velk {
namespace {

// A waiting call made from the host's own thread would wait for itself: run it directly.
template <class Fn>
void RunOnHostAndWait(QObject* host, Fn&& fn) {
  if (QThread::currentThread() == host->thread())
    fn();
  else
    QMetaObject::invokeMethod(host, std::forward<Fn>(fn), Qt::BlockingQueuedConnection);
}

template <class Fn>
void QueueOnHost(QObject* host, Fn&& fn) {
  QMetaObject::invokeMethod(host, std::forward<Fn>(fn), Qt::QueuedConnection);
}

}  // namespace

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
  const std::atomic<bool>& closing = Host.Closing();
  const TWorkerParams params = Params();
  const int32_t rowCount = int32_t(rows.size());

  while (!closing.load(std::memory_order_relaxed)) {
    const int32_t index = Host.NextJob().fetch_add(1, std::memory_order_relaxed);
    if (index >= rowCount) break;
    TFileEntry& row = rows[size_t(index)];
    PrepareRow(row, TypeNames);
    CurrentPath = row.Path;
    if (closing.load(std::memory_order_relaxed)) break;
    RunOnHostAndWait(host, [this] { Host.SetCurrentPath(CurrentPath); });
    if (!HashRow(row, params, *Area, Locale, &closing)) break;
    if (closing.load(std::memory_order_relaxed)) break;
    QueueOnHost(host, [this] { Host.IncrementJobsDone(); });
  }

  // The last call: it arrives after every increment this worker queued.
  QueueOnHost(host, [this] {
    Host.WorkerTerminated(this);
    delete this;
  });
}

void StartWorkers(TWorkerHost& host, const TWorkerParams& params, int count) {
  for (int i = 0; i < count; ++i) (new TthdWorker(params, host))->Start();
}

void DrainWorkers(const int& running) {
  while (running > 0) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    if (running > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace velk

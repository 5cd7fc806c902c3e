#include "cli/cli_run.h"

#include <algorithm>
#include <chrono>

#include "cli/cli_progress.h"
#include "core/verdict_counts.h"
#include "engine/cpu_features.h"
#include "engine/row_hasher.h"
#include "engine/stopped_run.h"
#include "platform/current_folder.h"
#include "platform/error_text.h"
#include "platform/readable_file.h"

namespace velk {
namespace {

// Short enough that lines appear as files finish, long enough to cost nothing per file.
constexpr int kDeliveryMs = 15;
// Rows a batch of DeliverAllAdded waits for before it prints them together.
constexpr size_t kRowsPerWake = 256;

}  // namespace

TCliRun::TCliRun(int workers, FILE* progress) : Workers(workers), ProgressTerminal(progress) {
  QObject::connect(&DeliveryTimer, &QTimer::timeout, [this] { DeliverFinished(); });
}

void TCliRun::Hash(const TWorkerParams& params) {
  if (RowList.empty()) return;
  Start(params, 0);
  Finish();
}

void TCliRun::HashWhileAdding(const TWorkerParams& params, const std::function<void()>& add, size_t rowsInMemory) {
  Start(params, rowsInMemory);
  try {
    add();
  } catch (...) {
    // The workers wait for rows that will not come: they stop, and are waited for. The stopped
    // run starts nothing more, and its end, or the one queued for a run without workers, is
    // always to come.
    WorkerRun.Stop();
    WorkerRun.EndRows();
    Loop.exec();
    throw;
  }
  WorkerRun.EndRows();
  Finish();
}

void TCliRun::Start(const TWorkerParams& params, size_t rowsWhileAdding) {
  const bool whileAdding = rowsWhileAdding > 0;
  std::sort(StreamRows.begin(), StreamRows.end());
  WorkerRun.ResetProgress();  // the progress line reads it from its first draw
  // While adding, the flags follow the storage (RowsGrown).
  FinishedCount = whileAdding ? 0 : RowList.size();
  Recycling = whileAdding;
  Finished = std::make_unique<std::atomic<bool>[]>(FinishedCount);
  Delivered = 0;
  if (ProgressTerminal) {
    const int64_t rows = whileAdding ? ProgressRows : int64_t(RowList.size());
    const int64_t bytes = whileAdding ? ProgressBytes : TotalBytes(params.Folder);
    ProgressLine = std::make_unique<TCliProgress>(WorkerRun, int(rows), bytes, ProgressTerminal);
  }
  const int workers = Workers > 0 ? Workers : ProcessorCount();
  if (OnRowDone) DeliveryTimer.start(kDeliveryMs);
  if (whileAdding)
    WorkerRun.StartWhileAdding(params, workers, 0, rowsWhileAdding);
  else
    WorkerRun.Start(params, workers, 0);
}

void TCliRun::Finish() {
  Loop.exec();
  DeliveryTimer.stop();
  ProgressLine.reset();  // the line is erased before the last rows are printed
  DeliverNotComputed();
  DeliverFinished();
}

void TCliRun::DeliverNotComputed() {
  if (!WorkerRun.NoThread()) return;
  // No worker ran, so no row from the first not handed on was claimed.
  TFileTypeNames typeNames;
  MarkNotComputed(RowList, {}, int32_t(Delivered), typeNames, kNoThreadText);
  for (size_t i = Delivered; i < RowList.size(); ++i) Finished[i].store(true, std::memory_order_relaxed);
  DeliverFinished();
}

void TCliRun::RowsGrown(size_t capacity) {
  auto grown = std::make_unique<std::atomic<bool>[]>(capacity);
  for (size_t i = 0; i < FinishedCount; ++i) grown[i].store(Finished[i].load(std::memory_order_relaxed), std::memory_order_relaxed);
  Finished = std::move(grown);
  FinishedCount = capacity;
}

void TCliRun::RowsRetiring() {
  // Every row is finished, or none will be: all of them are handed on, and their flags serve
  // the next rows.
  DeliverNotComputed();
  DeliverFinished();
  for (size_t i = 0; i < RowList.size(); ++i) Finished[i].store(false, std::memory_order_relaxed);
  Delivered = 0;
}

bool TCliRun::IsStreamRow(int32_t index) const {
  return std::binary_search(StreamRows.begin(), StreamRows.end(), index);
}

int64_t TCliRun::TotalBytes(const QString& folder) const {
  int64_t total = 0;
  for (int32_t i = 0; i < int32_t(RowList.size()); ++i) {
    TFileAttributes attributes;
    if (!IsStreamRow(i) && ReadPathAttributes(AbsolutePath(RowList[size_t(i)].Path, folder), attributes))
      total += attributes.Size;
  }
  return total;
}

bool TCliRun::HashClaimedRow(int32_t index, TFileEntry& row, const TWorkerParams& params, TWorkArea& area,
                             const QLocale& locale, const std::atomic<bool>* stop) {
  if (!IsStreamRow(index)) return TWorkerHost::HashClaimedRow(index, row, params, area, locale, stop);
  TReadableFile input;
  std::unique_lock<std::mutex> lock(StandardInputLock, std::defer_lock);
  if (row.Path == u"-") lock.lock();
  if (const int error = row.Path == u"-" ? input.OpenStandardInput() : input.OpenStream(row.Path)) {
    row.State = fsError;
    row.Digest = ErrorText(error);
    return true;
  }
  return HashOpenedRow(row, input, params, area, locale, stop);
}

void TCliRun::RowFinished(int32_t index) {
  // Sequentially consistent with the row awaited: either DeliverAllAdded sees the flag, or this
  // worker sees the row awaited. Only that row wakes it: the rows after it wait for it anyway,
  // and a wake for each row would switch threads once a row.
  Finished[size_t(index)].store(true);
  if (index != AwaitedRow.load()) return;
  // Taken after the flag, so DeliverAllAdded between its test and its sleep cannot miss it.
  { const std::lock_guard<std::mutex> lock(FinishedLock); }
  RowFinishedSignal.notify_one();
}

void TCliRun::DeliverFinished() {
  auto ready = [this] { return Delivered < RowList.size() && Finished[Delivered].load(std::memory_order_acquire); };
  if (!OnRowDone || !ready()) return;
  // Standard output may be the terminal the progress line is drawn on.
  if (ProgressLine) ProgressLine->Erase();
  while (ready()) {
    TFileEntry& row = RowList[Delivered++];
    OnRowDone(row);
    // Freed here, while the workers hash, rather than all at once when the room is recycled
    // and every worker waits; the path stays, as the read-ahead stage may look at it.
    if (Recycling) {
      row.Digest = row.Target = TDigestCell();
      row.FileType = QString();
    }
  }
  if (OnRowsDone) OnRowsDone();
  if (ProgressLine) ProgressLine->Draw();
}

void TCliRun::AddRow(TFileEntry row) {
  MakeRoom();
  RowList.push_back(std::move(row));
}

void TCliRun::MakeRoom() {
  // The room is the storage HashWhileAdding reserved: it never grows.
  if (RowList.size() < RowList.capacity()) return;
  DeliverAllAdded();
  WorkerRun.RecycleRows();
}

void TCliRun::PublishAdded() {
  WorkerRun.PublishRows();
  DeliverFinished();
}

void TCliRun::DeliverAllAdded() {
  WorkerRun.PublishRows();
  // A run without workers finishes no row: its end is queued, and counted as a worker's. Only
  // this thread changes the count, so it stands while this thread waits.
  if (WorkerRun.WorkersRunning() == 0 || WorkerRun.NoThread()) return;
  for (;;) {
    DeliverFinished();
    if (Delivered == RowList.size()) break;
    // Asleep until the row printed next is finished. The rows finishing right after it then join
    // it for as long as the delivery timer lets a finished row wait: a run of small files wakes
    // this thread once a batch of rows, not once a row, and a slow row is printed as it ends.
    AwaitRow(Delivered, {});
    AwaitRow(std::min(RowList.size(), Delivered + kRowsPerWake) - 1,
             std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeliveryMs));
  }
  AwaitedRow.store(-1);
}

void TCliRun::AwaitRow(size_t index, std::optional<std::chrono::steady_clock::time_point> until) {
  std::unique_lock<std::mutex> lock(FinishedLock);
  AwaitedRow.store(int32_t(index));
  const auto finished = [&] { return Finished[index].load(); };
  if (until)
    RowFinishedSignal.wait_until(lock, *until, finished);
  else
    RowFinishedSignal.wait(lock, finished);
}

void TCliRun::WorkerTerminated() {
  if (WorkerRun.WorkersRunning() == 0) Loop.quit();
}

}  // namespace velk

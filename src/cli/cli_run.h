#pragma once
// One velk-cli run: the rows and the workers that hash them, and the hand-over of each
// finished row to the main thread in list order.

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "cli/cli_progress.h"
#include "core/file_entry.h"
#include "engine/worker_run.h"
#include "engine/row_hasher.h"

namespace velk {

class TCliRun : public QObject, public TWorkerHost {
 public:
  // `workers` 0 means one per processor. A progress line is drawn on `progress`, a terminal,
  // while the workers run; none when it is null.
  TCliRun(int workers, FILE* progress);

  // The rows to hash; append before Hash.
  TFileList& Files() { return RowList; }
  // The row at `index` is read as a stream, once to its end: standard input when its Path is
  // "-", else the named pipe or device its Path names. Call before Hash.
  void SetStreamRow(int32_t index) { StreamRows.push_back(index); }

  // Runs on the main thread for each row, in list order, as soon as it and every row before it
  // are finished (within some milliseconds), so the output streams as files finish.
  std::function<void(const TFileEntry&)> OnRowDone;
  // Runs after each group of rows handed to OnRowDone at once.
  std::function<void()> OnRowsDone;

  // Hashes every row and returns when the last worker has ended and every row has been
  // handed to OnRowDone. Where the system starts no thread for a worker, the rows go to
  // OnRowDone as not computed (kNoThreadText), and NoThread() says so.
  void Hash(const TWorkerParams& params);
  // The same for rows that `add` appends with AddRow (without stream rows; the progress line
  // shows the totals given to SetProgressTotals): the workers start on the first rows while the
  // rest are added, as PublishAdded hands them on, and whenever `rowsInMemory` rows are there
  // the finished rows go to OnRowDone and are dropped, so a run of any length keeps no more
  // rows than that.
  void HashWhileAdding(const TWorkerParams& params, const std::function<void()>& add, size_t rowsInMemory);
  // While HashWhileAdding's `add` runs: appends `row`, after MakeRoom.
  void AddRow(TFileEntry row);
  // Before a row is appended while adding: when the room is full, every row added is handed on
  // as it finishes, so the rows are printed while the workers hash the last of them, and then
  // dropped. A walk that appends rows itself calls it before growing the storage.
  void MakeRoom();
  // The rows added so far go to the workers, and those finished to OnRowDone: `add` runs on
  // this thread, so no delivery timer fires while it adds.
  void PublishAdded();
  TWorkerRun& Hashing() { return WorkerRun; }
  // The last run had no thread to hash with: no row was computed.
  bool NoThread() const { return WorkerRun.NoThread(); }
  // The rows and bytes HashWhileAdding's progress line counts towards, counted before the run
  // as its rows are added a part at a time.
  void SetProgressTotals(int64_t rows, int64_t bytes) {
    ProgressRows = rows;
    ProgressBytes = bytes;
  }
  bool HashClaimedRow(int32_t index, TFileEntry& row, const TWorkerParams& params, TWorkArea& area,
                      const QLocale& locale, const std::atomic<bool>* stop) override;
  void RowFinished(int32_t index) override;
  void WorkerTerminated() override;
  void RowsGrown(size_t capacity) override;
  void RowsRetiring() override;

 private:
  // `rowsWhileAdding` 0 hashes the rows there are; any other is the room for rows to be added.
  void Start(const TWorkerParams& params, size_t rowsWhileAdding);
  void Finish();
  // Hands the rows finished so far to OnRowDone, in list order.
  void DeliverFinished();
  // Hands on every row added as it finishes, until every one is handed on or no worker runs.
  void DeliverAllAdded();
  // Sleeps until row `index` is finished, or until `until` where one is given.
  void AwaitRow(size_t index, std::optional<std::chrono::steady_clock::time_point> until);
  // In a run without workers: the rows not yet handed on, marked as not computed, are now.
  void DeliverNotComputed();
  // The bytes of the rows' files, relative Paths read in `folder`.
  int64_t TotalBytes(const QString& folder) const;
  bool IsStreamRow(int32_t index) const;

  const int Workers;
  FILE* const ProgressTerminal;
  TFileList RowList;
  std::vector<int32_t> StreamRows;
  std::mutex StandardInputLock;  // two "-" rows read one after the other, as sha256sum does
  std::unique_ptr<TCliProgress> ProgressLine;
  int64_t ProgressRows = 0, ProgressBytes = 0;  // the totals of rows added while hashing
  std::unique_ptr<std::atomic<bool>[]> Finished;  // one flag per row the storage has room for
  std::mutex FinishedLock;  // orders DeliverAllAdded's wait against RowFinished's signal
  std::condition_variable RowFinishedSignal;
  std::atomic<int32_t> AwaitedRow{-1};  // the row DeliverAllAdded sleeps until, if any
  size_t FinishedCount = 0;
  size_t Delivered = 0;
  bool Recycling = false;  // rows are dropped once delivered: their texts go as they are
  QTimer DeliveryTimer;
  TWorkerRun WorkerRun{*this, RowList};
  QEventLoop Loop;
};

}  // namespace velk

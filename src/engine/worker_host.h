#pragma once
// A run of the workers over a host's rows, and the hooks of the host that presents it: all the
// window and velk-cli need of the workers, without the worker's internals (its read buffer
// and the context of every algorithm).

#include <QLocale>
#include <QObject>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/file_entry.h"
#include "engine/row_feed.h"
#include "engine/worker_params.h"

namespace velk {

class TReadAhead;
class TthdWorker;
struct TWorkArea;

// What the workers report while they run, read by the host's progress timer. Workers write
// nothing else outside their rows: a call onto the main thread per file would cost a thread
// switch per file, which on small files takes longer than hashing them.
struct TRunProgress {
  std::atomic<int32_t> JobsDone{0};     // files finished in the current run
  std::atomic<int32_t> CurrentRow{-1};  // the row a worker began last; -1 before the first
  void Reset() {
    JobsDone.store(0, std::memory_order_relaxed);
    CurrentRow.store(-1, std::memory_order_relaxed);
  }
};

// The owner of the rows, the window or velk-cli: what it does with the rows as the workers
// take them. The calls marked "worker's thread" run on a worker's thread; the others on the
// thread that made the run.
class TWorkerHost {
 public:
  virtual ~TWorkerHost() = default;

  // Worker's thread: hashes a claimed row; the window's rows are all files, opened by name.
  // Returns false when the run stopped while the row was read.
  virtual bool HashClaimedRow(int32_t index, TFileEntry& row, const TWorkerParams& params, TWorkArea& area,
                              const QLocale& locale, const std::atomic<bool>* stop);
  // Worker's thread, when the row is finished, before it is counted: a host that shows rows
  // as they finish marks them here, without a call onto its thread per file.
  virtual void RowFinished(int32_t /*index*/) {}
  // Worker's thread, for a claimed row that the stop left half read.
  virtual void RowAbandoned(int32_t /*index*/) {}
  // Queued after the worker's last progress report, so it sees every file the worker finished.
  virtual void WorkerTerminated() = 0;
  // The reads the read-ahead stage keeps in flight for a run starting at `firstRow` of `rows`:
  // by default what the storage holding that row's file serves best.
  virtual int ReadAheadDepthFor(const TFileList& rows, int32_t firstRow);
  // While no worker holds a row, after the rows moved to storage for `capacity` rows: a host
  // keeping something per row grows it here.
  virtual void RowsGrown(size_t /*capacity*/) {}
};

// Rows a run started while adding has room for before the storage first grows. Growing waits
// until the workers have finished every row so far, which one huge file can make long while the
// other workers idle, so the room is ample: it costs address space, not memory, until used.
constexpr size_t kRowsBeforeGrowth = 262144;

// The state of the runs over one host's rows: the claim counter, the stop flag, the progress,
// the feed of rows, the read-ahead stage and the workers still running. Made on the thread
// that starts the runs (the main thread), which the workers' ends reach as queued calls.
class TWorkerRun {
 public:
  TWorkerRun(TWorkerHost& host, TFileList& rows);
  TWorkerRun(const TWorkerRun&) = delete;
  TWorkerRun& operator=(const TWorkerRun&) = delete;
  ~TWorkerRun();

  // Hashes the rows from `firstRow` on with `count` workers, or one per row when there are
  // fewer rows, and the read-ahead stage beside them.
  void Start(const TWorkerParams& params, int count, int32_t firstRow);
  // The same before the run's rows are all there: the host appends rows, calling GrowRows
  // before a row would move the storage, PublishRows as rows are complete and EndRows after
  // the last; the workers hash published rows meanwhile. Workers are started as rows are
  // published, up to `count`, so a walk that finds few files starts few workers.
  void StartWhileAdding(const TWorkerParams& params, int count, int32_t firstRow,
                        size_t rowsBeforeGrowth = kRowsBeforeGrowth);
  // Hands the rows added so far to the workers.
  void PublishRows();
  // Before a row is appended to full storage: waits until no worker holds a row, then moves
  // the rows to storage twice as large.
  void GrowRows();
  // After the last row: the workers end once they have finished every row.
  void EndRows();

  // The run must end early (the program is closing, or the user stopped it): the workers stop
  // at their next block.
  void Stop() { StopFlag.store(true); }
  bool Stopped() const { return StopFlag.load(); }
  // Workers of the current run that have not yet ended: the last one's WorkerTerminated sees 0.
  int WorkersRunning() const { return LiveWorkers; }
  // The row the next claim takes: every row before it, from the run's first, was claimed.
  int32_t NextRow() const { return NextJob.load(std::memory_order_relaxed); }
  const TRunProgress& Progress() const { return RunProgress; }
  // After a run, for a host that then drops rows: the progress names no row a late reader
  // could look up.
  void ResetProgress() { RunProgress.Reset(); }

  // For a closing program: serves the workers' pending calls until every worker has ended, so
  // no row storage is freed while a worker can write to it.
  void Drain() const;

 private:
  friend class TthdWorker;
  void BeginRun(const TWorkerParams& params, int count, int32_t firstRow);
  void StartReadAhead();
  // Starts workers until there are as many as the run may have and one per row so far (at
  // least one, whose end tells the host a run without rows is over).
  void LaunchWorkers();
  // Runs on the starting thread when a worker has ended.
  void WorkerEnded();

  TWorkerHost& Host;
  TFileList& Rows;
  QObject Receiver;  // lives on the starting thread: the workers' ends are queued to it
  std::atomic<int32_t> NextJob{0};
  std::atomic<bool> StopFlag{false};
  TRunProgress RunProgress;
  // The run's read-ahead stage and the workers still running; the last worker to end stops
  // the stage before its host hears of it, so the host may then drop rows.
  std::unique_ptr<TReadAhead> ReadAheadStage;
  int LiveWorkers = 0;
  int LaunchedWorkers = 0;
  int MaxWorkers = 0;
  TWorkerParams RunParams;
  TRowFeed Feed;
  int32_t FirstRow = 0;           // the run's first row
  bool ReadAheadPending = false;  // the stage waits for the run's first row
};

}  // namespace velk

#pragma once
// The worker thread and its job loop, and the host it reports to.

#include <QLocale>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "core/file_entry.h"
#include "engine/read_ahead.h"
#include "engine/row_feed.h"
#include "engine/work_area.h"
#include "engine/worker_params.h"
#include "platform/file_type_name.h"

namespace velk {

class TthdWorker;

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

// The owner of the rows and of the run counters: the window, or velk-cli. Workers share with
// it the claim counter, the progress and the rows they claimed (whose Path no one writes
// during a run, so the host may read it); their end reaches it as a call on its thread.
class TWorkerHost {
 public:
  virtual ~TWorkerHost() = default;

  // The object whose thread (the main thread) runs the calls below.
  virtual QObject* HostObject() = 0;
  virtual FileList& Rows() = 0;
  virtual std::atomic<int32_t>& NextJob() = 0;
  // Raised when the run must end early (the program is closing, or the user stopped the
  // run): workers then stop at the next block.
  virtual const std::atomic<bool>& Stopping() const = 0;

  virtual TRunProgress& Progress() = 0;
  // Hashes a claimed row on the worker's thread; the window's rows are all files, opened by
  // name. Returns false when the run stopped while the row was read.
  virtual bool HashClaimedRow(int32_t index, TFileEntry& row, const TWorkerParams& params, TWorkArea& area,
                              const QLocale& locale, const std::atomic<bool>* stop);
  // Called on the worker's thread when the row is finished, before it is counted: a host that
  // shows rows as they finish marks them here, without a call onto its thread per file.
  virtual void RowFinished(int32_t /*index*/) {}
  // Called on the worker's thread for a claimed row that the stop left half read.
  virtual void RowAbandoned(int32_t /*index*/) {}
  // Queued after the worker's last progress report, so it sees every file the worker finished.
  virtual void WorkerTerminated(TthdWorker* sender) = 0;
  // Reads the read-ahead stage keeps in flight for a run starting at `firstRow`: by default
  // what the storage holding that row's file serves best.
  virtual int ReadAheadDepthFor(int32_t firstRow);
  // Called on the main thread while no worker holds a row, after the rows moved to storage
  // for `capacity` rows: a host keeping something per row grows it here.
  virtual void RowsGrown(size_t /*capacity*/) {}

  // For a run started while rows are still being added (StartWorkersWhileAdding), on the main
  // thread: hands the rows added so far to the workers.
  void PublishRows();
  // Before a row is appended to full storage: waits until no worker holds a row, then moves
  // the rows to storage twice as large.
  void GrowRows();
  // After the last row: the workers end once they have finished every row.
  void EndRows();

  // Workers of the current run that have not yet ended (read on the main thread): the last
  // one's WorkerTerminated sees 0.
  int WorkersRunning() const { return LiveWorkers; }

 private:
  friend class TthdWorker;
  friend void StartWorkers(TWorkerHost& host, const TWorkerParams& params, int count);
  friend void StartWorkersWhileAdding(TWorkerHost& host, const TWorkerParams& params, int count,
                                      size_t rowsBeforeGrowth);
  void BeginRun(const TWorkerParams& params, int count);
  void StartReadAhead();
  // Starts workers until there are as many as the run may have and one per row so far (at
  // least one, whose end tells the host a run without rows is over).
  void LaunchWorkers();
  // The run's read-ahead stage and the workers still running; the last worker to end stops
  // the stage before its host hears of it, so the host may then drop rows.
  std::unique_ptr<TReadAhead> ReadAheadStage;
  int LiveWorkers = 0;
  int LaunchedWorkers = 0;
  int MaxWorkers = 0;
  TWorkerParams RunParams;
  TRowFeed Feed;
  int32_t FirstRow = 0;          // the run's first row
  bool ReadAheadPending = false;  // the stage waits for the run's first row
};

class TthdWorker {
 public:
  TthdWorker(const TWorkerParams& params, TWorkerHost& host);
  TthdWorker(const TthdWorker&) = delete;
  TthdWorker& operator=(const TthdWorker&) = delete;
  ~TthdWorker();

  // Starts the job loop. When it ends, the host's WorkerTerminated runs on the main thread
  // and the worker then frees itself, so create workers with new and keep no pointer.
  void Start();

  const TWorkerParams Params;

 private:
  void Execute();

  TWorkerHost& Host;
  std::unique_ptr<TWorkArea> Area;
  TFileTypeNames TypeNames;
  const QLocale Locale;  // copied on the main thread: the user's locale for upper-casing
  std::thread Thread;
};

// Creates and starts workers for one run over the rows from the one NextJob names, `count` or
// one per row when there are fewer rows, and the read-ahead stage beside them.
void StartWorkers(TWorkerHost& host, const TWorkerParams& params, int count);
// Rows a run started while adding has room for before the storage first grows. Growing waits
// until the workers have finished every row so far, which one huge file can make long while the
// other workers idle, so the room is ample: it costs address space, not memory, until used.
constexpr size_t kRowsBeforeGrowth = 262144;

// The same before the run's rows are all there: the host appends rows on the main thread,
// calling GrowRows before a row would move the storage, PublishRows as rows are complete and
// EndRows after the last; the workers hash published rows meanwhile. Workers are started as
// rows are published, up to `count`, so a walk that finds few files starts few workers.
void StartWorkersWhileAdding(TWorkerHost& host, const TWorkerParams& params, int count,
                             size_t rowsBeforeGrowth = kRowsBeforeGrowth);

// For a closing program: serves the workers' pending calls on the main thread until every
// worker of `host` has ended, so no row storage is freed while a worker can write to it.
void DrainWorkers(const TWorkerHost& host);

}  // namespace velk

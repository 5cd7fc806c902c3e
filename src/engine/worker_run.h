#pragma once
// A run of the workers over a host's rows: all the window and velk-cli need of the workers,
// without the worker's internals (its read buffer and the context of every algorithm).

#include <QLocale>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/file_entry.h"
#include "engine/file_progress.h"
#include "engine/read_pace.h"
#include "engine/row_feed.h"
#include "engine/thread_start.h"
#include "engine/worker_host.h"
#include "engine/row_hasher.h"

namespace velk {

class TPathAdder;
class TReadAhead;
class TthdWorker;

// A job is a row of the current run: JobsDone, JobsFound and the window's JobCount count the
// run's rows, while a row's index (CurrentRow, NextRow, a claim) names it among all the rows.

// What the workers report while they run, read by the host's progress timer. Workers write
// nothing else outside their rows: a call onto the main thread per file would cost a thread
// switch per file, which on small files takes longer than hashing them.
struct TRunProgress {
  std::atomic<int32_t> JobsDone{0};  // jobs finished
  // Bytes read of the jobs finished; with the bytes of the files being read, the run's bytes
  // read (BytesRead), however a file was read: a mapped file's pages pass no read call.
  std::atomic<int64_t> BytesDone{0};
  // The row a worker began last, always one of the rows: -1 before the first, and once
  // RecycleRows has dropped it.
  std::atomic<int32_t> CurrentRow{-1};
  void Reset() {
    JobsDone.store(0, std::memory_order_relaxed);
    BytesDone.store(0, std::memory_order_relaxed);
    CurrentRow.store(-1, std::memory_order_relaxed);
  }
};

// The file a worker began last, and how far that worker has read it.
struct TCurrentFile {
  QString Path;  // empty before the first
  int64_t Bytes = 0;
  int64_t Size = -1;  // -1 when not known
  int64_t Milliseconds = 0;  // since the worker began it
};

// Rows a run started while adding has room for before the storage first grows. Growing waits
// until the workers have finished every row so far, which one huge file can make long while the
// other workers idle, so the room is ample: it costs address space, not memory, until used.
constexpr size_t kRowsBeforeGrowth = 262144;

// What adding paths on a thread of their own leaves for the host, handed over on the run's
// thread once the last row is there.
struct TPathsAdded {
  QStringList Folders;       // every folder walked, in the order the walk met them
  std::exception_ptr Error;  // what ended the adding early; the run is then stopped
  bool NoThread = false;     // the system started no thread for the walk: nothing was added
};

// The state of the runs over one host's rows: the stop flag, the progress, the feed of rows
// (which holds the claim counter), the read-ahead stage and the workers still running. Made on the thread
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
  // Appends the rows of `paths` (files, and folders walked) on a thread of its own while up to
  // `count` workers hash them from `firstRow` on, so the starting thread keeps serving its
  // events however long the walk takes. A path among the rows before `firstRow` is not added
  // again. A stop ends the walks at their next entry, keeping the rows found; the files among
  // `paths` are rows all the same. `added` runs on the
  // starting thread after the last row, before the host hears of the run's end: the adding
  // counts as one of the run's workers.
  // `rules` sets up the walk's adder (what it leaves out), on the walk's thread.
  void StartAddingPaths(const TWorkerParams& params, int count, int32_t firstRow, QStringList paths,
                        std::function<void(TPathsAdded)> added, size_t rowsBeforeGrowth = kRowsBeforeGrowth,
                        std::function<void(TPathAdder&)> rules = {});
  // Where the run's threads come from: the system's, unless a test makes them refuse.
  void StartThreadsWith(TThreadStarter starter) { Starter = std::move(starter); }
  // Until `added` has run: the rows may still grow and move.
  bool Adding() const { return AddingPaths; }
  // Jobs published to the workers so far.
  int32_t JobsFound() const { return Feed.Published() - FirstRow; }
  // The file read longest of those the workers are reading, and how far it is read; between
  // files, the one begun last, with no share read. Safe while rows are added.
  TCurrentFile CurrentFile() const;
  // The bytes the run has read of its files so far, by every thread and however read (mapped
  // or read, by a worker or its helpers), as the workers show them. It may lag a file just
  // finished for a moment, never run ahead.
  int64_t BytesRead() const;
  // Hands the rows added so far to the workers.
  void PublishRows();
  // Before a row is appended to full storage: waits until no worker holds a row, then moves
  // the rows to storage twice as large.
  void GrowRows();
  // Instead of GrowRows, for a host that keeps no row once it is finished (velk-cli): waits
  // until no worker holds a row, lets the host retire the rows (RowsRetiring), and drops them
  // from the run's first on, so the next rows reuse their storage and the rows in memory stay
  // within the room StartWhileAdding made. Only on the thread that made the run.
  void RecycleRows();
  // After the last row: the workers end once they have finished every row.
  void EndRows();

  // The run must end early (the program is closing, or the user stopped it): the workers stop
  // at their next block.
  void Stop() {
    StopFlag.store(true);
    Feed.Stopped();
  }
  bool Stopped() const { return StopFlag.load(); }
  // The run stopped because the system started not one worker for it: the rows it did not
  // compute are kNoThreadText's. Known once the run has ended.
  bool NoThread() const { return NoWorker; }
  // Workers of the current run that have not yet ended, and the thread adding rows while it
  // runs: the last one's WorkerTerminated sees 0.
  int WorkersRunning() const { return LiveWorkers.load(); }
  // The row the next claim takes: every row before it, from the run's first, was claimed.
  int32_t NextRow() const { return Feed.NextRow(); }
  const TRunProgress& Progress() const { return RunProgress; }
  // Tests' signs that the run's threads wait, as the feed gives them.
  void WaitUntilWorkersSleep(int workers) const { Feed.WaitUntilWorkersSleep(workers); }
  bool WaitUntilWalkerSleeps() const { return Feed.WaitUntilWalkerSleeps(); }
  // Threads the run lent to workers' large files, all told.
  int HelpersLent() const { return Feed.LentInAll(); }
  // After a stopped run has ended, for a host that keeps its rows: the rows a worker left half
  // read and those never claimed become not computed, saying why (the stop, or no thread).
  void MarkStoppedRows();
  // After a run, for a host that then drops rows: the progress names no row a late reader
  // could look up.
  void ResetProgress() { RunProgress.Reset(); }

  // For a closing program: serves the workers' pending calls until every worker has ended, so
  // no row storage is freed while a worker can write to it.
  void Drain();

 private:
  friend class TthdWorker;
  // The invariants the run keeps, checked where they matter in a debug build.
  bool OnRunThread() const;  // the thread that made the run, which its workers' ends reach
  bool NoRowHeld() const;    // every worker between rows
  void BeginRun(const TWorkerParams& params, int count, int32_t firstRow);
  void StartReadAhead();
  // Starts workers until there are as many as the run may have and one per row so far (at
  // least one, whose end tells the host a run without rows is over). Once the system refuses
  // one, the run goes on with those it got and starts no more; with none, it stops.
  void LaunchWorkers();
  // Makes and starts one worker, counted already; false when the system refused it.
  bool StartWorker(TFileProgress& slot);
  // No worker could be started: the run stops, and its host hears of the end all the same.
  void RunWithoutWorkers();
  // Worker's thread, for a claimed row that the stop left half read.
  void RowAbandoned(int32_t index);
  // Runs on the starting thread when a worker has ended.
  void WorkerEnded();
  // The adding thread's work: the walk, then the rows' end.
  void AddPaths(const QStringList& paths, const std::function<void(TPathsAdded)>& added,
                const std::function<void(TPathAdder&)>& rules);
  // The adding's last step, on its thread or in place of one: no more rows, and `added` and
  // the adding's end queued to the starting thread.
  void EndAdding(TPathsAdded outcome, const std::function<void(TPathsAdded)>& added);

  TWorkerHost& Host;
  TFileList& Rows;
  QObject Receiver;  // lives on the starting thread: the workers' ends are queued to it
  // Queues `end` (a worker's end, or the adding's) to Receiver, and wakes a Drain waiting for it.
  void QueueEnd(std::function<void()> end);
  std::mutex EndLock;  // orders each QueueEnd against Drain's look at the queue
  std::condition_variable EndQueued;
  uint64_t EndsQueued = 0;  // guarded by EndLock
  std::atomic<bool> StopFlag{false};
  std::atomic<TStorageSpeed> StorageSpeed{TStorageSpeed::Unknown};  // as the workers' reads found it
  TRunProgress RunProgress;
  // The run's read-ahead stage and the workers still running; the last worker to end stops
  // the stage before its host hears of it, so the host may then drop rows. Workers are
  // launched by the thread adding rows, and end on the starting thread.
  std::unique_ptr<TReadAhead> ReadAheadStage;
  std::atomic<int> LiveWorkers{0};
  int LaunchedWorkers = 0;  // by the thread that adds rows
  int MaxWorkers = 0;
  TWorkerParams RunParams;
  TRowFeed Feed;
  int32_t FirstRow = 0;           // the run's first row
  int32_t RetiredRows = 0;        // dropped by RecycleRows, yet counted in the progress
  bool ReadAheadPending = false;  // the stage waits for the run's first row
  QLocale RunLocale;              // the user's, read on the starting thread for the workers
  // One per worker the run may have, each written by its worker only.
  std::unique_ptr<TFileProgress[]> FileSlots;
  std::thread AddingThread;
  bool AddingPaths = false;
  TThreadStarter Starter = StartSystemThread;
  bool Refused = false;   // the system refused a worker of this run: no more are started
  bool NoWorker = false;  // and it ran none at all
  // The rows the workers of a stopped run left half read, written on their threads.
  std::mutex AbandonedLock;
  std::vector<int32_t> AbandonedRows;
};

}  // namespace velk

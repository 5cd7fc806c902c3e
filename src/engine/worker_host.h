#pragma once
// The hooks of the host that presents a run of the workers (the window or velk-cli): what the
// engine calls on the host as the workers take its rows.

#include <QLocale>
#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/file_entry.h"

namespace velk {

struct TWorkArea;
struct TWorkerParams;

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
  // Queued after the worker's last progress report, so it sees every file the worker finished.
  virtual void WorkerTerminated() = 0;
  // The reads the read-ahead stage keeps in flight for a run starting at `firstRow` of `rows`,
  // whose relative Paths lie in `folder`: by default what the storage holding that row's file
  // serves best. On the thread adding the rows, which is the run's own thread unless
  // StartAddingPaths made one.
  virtual int ReadAheadDepthFor(const TFileList& rows, int32_t firstRow, const QString& folder);
  // While no worker holds a row, after the rows moved to storage for `capacity` rows: a host
  // keeping something per row grows it here. On the thread adding the rows, as above.
  virtual void RowsGrown(size_t /*capacity*/) {}
  // While no worker holds a row, before RecycleRows drops the rows from the run's first: a
  // host that hands rows on as they finish hands on the last of them here.
  virtual void RowsRetiring() {}
};

}  // namespace velk

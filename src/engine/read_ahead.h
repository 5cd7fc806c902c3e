#pragma once
// The read-ahead stage: threads that run ahead of the workers over the rows still to come
// and ask the kernel to bring each file into the page cache, so a cold disk has many reads in
// flight while the workers hash. It only reads Path and never writes into a row.

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/file_entry.h"
#include "engine/read_pace.h"
#include "engine/row_feed.h"
#include "engine/thread_start.h"

namespace velk {

// How far the stage may run ahead of the row the workers claim next, in rows and in bytes,
// so a tree of huge files does not flush the cache it just filled.
struct TReadAheadLimits {
  int32_t Rows = 1024;
  int64_t Bytes = int64_t(256) << 20;
  int64_t BytesPerFile = int64_t(8) << 20;  // of a larger file only its start: the workers' reads carry on
  // After this many files in a row already in memory the tree is taken as warm: touching
  // each file again would only take processor time from the workers.
  int32_t WarmAfter = 64;
};

class TReadAhead {
 public:
  // Starts `depth` threads over `rows` from the row `feed` has its workers claim next; they end
  // when `stopping` is raised or the rows run out. Only the feed's published rows are read,
  // under its lock, and the rows run out when it has ended. The rows' Paths must not change, and
  // the rows must stay, until the stage is destroyed. Relative Paths are read in `folder`. With
  // `storageSpeed`, nothing is advised before the workers' reads have found the storage fast, and
  // nothing more once they found it slow. Where `starter` refuses a thread, the stage runs with
  // the threads it got, or none: it only ever saves the workers time.
  TReadAhead(const TFileList& rows, const TRowFeed& feed, const std::atomic<bool>& stopping, int depth,
             TReadAheadLimits limits = {}, QString folder = {},
             const std::atomic<TStorageSpeed>* storageSpeed = nullptr,
             const TThreadStarter& starter = StartSystemThread);
  TReadAhead(const TReadAhead&) = delete;
  TReadAhead& operator=(const TReadAhead&) = delete;
  // Stops the threads and waits for them: each ends within the file it is on.
  ~TReadAhead();

  // Files the stage has opened and advised so far.
  int32_t FilesAdvised() const { return Advised.load(std::memory_order_relaxed); }
  // The threads the system started for the stage.
  int ThreadCount() const { return int(Threads.size()); }
  // Waits until every thread of the stage sleeps or has ended: it then advises nothing more
  // until rows are published, the workers claim, the speed is found or the run stops.
  void WaitUntilResting() const { Feed.WaitUntilResting(ThreadCount()); }

 private:
  void Run(int thread);
  bool Stopped() const;
  bool Warm() const;
  // While files are found in memory: one thread looks at one row ahead now and then, the
  // others sleep.
  void Probe(int thread);
  // Waits until row `index` is there; false when the rows ended before it or the stage stopped.
  bool WaitForRow(int32_t index);
  // Waits until `index` is within the limits; false when the stage stopped meanwhile or the
  // workers have already claimed the row.
  bool WaitForRoom(int32_t index);
  bool HasRoom(int32_t index, int32_t next);
  // The storage speed the stage waits for, if any, is not known yet.
  bool SpeedUnknown() const;
  void Advise(int32_t index);
  // Sleeps `pause`, or less when the stage is destroyed meanwhile.
  void Pause(std::chrono::microseconds pause);

  // The rows there are now, and whether more may come.
  int32_t RowCount() const { return Feed.Published(); }
  bool MoreRowsMayCome() const { return !Feed.Ended(); }

  const TFileList& Rows;
  const TRowFeed& Feed;
  const QString Folder;  // relative Paths lie in
  const std::atomic<bool>& RunStopping;  // the host's: the run must end early
  const std::atomic<TStorageSpeed>* const StorageSpeed;
  const TReadAheadLimits Limits;
  std::atomic<bool> Ended{false};  // the stage's own: destroyed, or the run is over
  std::atomic<int32_t> Claim;
  std::atomic<int32_t> Advised{0};
  std::atomic<int32_t> CachedInARow{0};  // files in a row whose start was in memory already

  std::mutex Lock;                                   // guards the two below
  std::vector<std::pair<int32_t, int64_t>> Ahead;    // advised rows not yet claimed, with their bytes
  int64_t AheadBytes = 0;

  std::mutex PauseLock;  // orders a pause against the end the destructor signals
  std::condition_variable PauseEnded;

  std::vector<std::thread> Threads;
};

}  // namespace velk

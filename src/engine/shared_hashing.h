#pragma once
// One large file hashed by its worker and helper threads together: what every way of sharing a
// file takes and gives back, the size from which a file is shared, and the run's spare threads
// with their lending to it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "engine/file_progress.h"
#include "engine/read_pace.h"
#include "engine/thread_start.h"
#include "platform/readable_file.h"

namespace velk {

// Threads a worker may borrow to help with one large file: the share of the run's threads that
// no worker uses while it sleeps waiting for rows, has ended, or was never started.
class THelperThreads {
 public:
  virtual ~THelperThreads() = default;
  // Takes one spare thread for a helper; false when none is spare now.
  virtual bool Borrow() = 0;
  // Asked by a helper before each part it takes: a worker woke to a new row and wants its
  // thread back. The helper then ends and gives its thread back.
  virtual bool Recalled() = 0;
  virtual void GiveBack() = 0;
};

// Below this, starting a helper costs more than it saves, and most files of a tree are smaller.
constexpr int64_t kSharedHashBytes = int64_t(16) << 20;

// One file to share, a regular file of SizeWhenOpened bytes, and how.
struct TSharedHashing {
  TReadableFile& File;
  THelperThreads& Helpers;
  // Read before every read; raised, the threads end and the digest is left incomplete.
  const std::atomic<bool>* Stop = nullptr;
  // When given, counts the bytes all threads have read.
  TFileProgress* Progress = nullptr;
  // Each thread reads and hashes at its own TReadPace by it, so on slow storage it looks at the
  // stop after a piece of the file.
  TReadPacing Pacing = {};
  // What a thread takes at one claim: a BLAKE3 part (a power-of-two number of chunks, less than
  // the file) or a BLAKE2 leaf's window (whole stripes).
  size_t ClaimBytes = 0;
  // The worker's buffer, for the parts it reads where the system will not map them; helpers
  // bring their own.
  uint8_t* Buffer = nullptr;
  size_t BufferBytes = 0;
  // Whether the threads hash the file's pages where the system maps it, which spares copying
  // them; a way that can only map declines the file without it.
  bool MapFile = true;
};

struct TSharedHashResult {
  bool Abandoned = false;  // the stop was raised: the digest is incomplete
  // 0, or minus the code of the first read that failed; a read short of the size fails as
  // veFileChanged, since the file shrank, so no digest of part of it is ever taken as the file's.
  int64_t ReadStatus = 0;
  int64_t BytesRead = 0;   // from the start; short of the size when the file shrank
};

// Every way of sharing a file: hashes `how.File` into `out` (the digest's full length) and
// counts the bytes read as read by the file (ReadThroughAt), for its version check; an
// incomplete digest is zeros. Nothing, having read nothing, when the way declines the file: the
// caller then hashes it alone.
using TSharedHasher = std::optional<TSharedHashResult>(const TSharedHashing& how, uint8_t* out);

// Lends the run's spare threads to one file: the worker asks before each claim, and gets as many
// helpers as there is work left for, until no thread is spare or the system refuses one. The
// helpers are joined before the file's digest is taken.
class THelperLender {
 public:
  explicit THelperLender(THelperThreads& helpers) : Helpers(helpers) {}
  THelperLender(const THelperLender&) = delete;
  THelperLender& operator=(const THelperLender&) = delete;
  ~THelperLender() { Join(); }

  // Starts `run` on a new thread for a helper already borrowed. False when the system starts no
  // thread (a limit on processes, or on memory for its stack): the thread is given back, no more
  // are lent, and the worker goes on with those that started.
  template <class Run>
  bool Start(const Run& run) {
    if (ThreadStarted([&] { Threads.emplace_back(run); })) return true;
    Helpers.GiveBack();
    Lending = false;
    return false;
  }
  // Borrows and starts helpers running `run` while the worker and its helpers are fewer than
  // `wanted()` threads, asked again after each start: a helper may have claimed work meanwhile.
  template <class Wanted, class Run>
  void Lend(const Wanted& wanted, const Run& run) {
    while (Lending && Threads.size() + 1 < wanted() && Helpers.Borrow()) Start(run);
  }
  // Waits for the helpers to end; those the worker asks for afterwards start afresh.
  void Join() {
    for (std::thread& t : Threads) t.join();
    Threads.clear();
  }

 private:
  THelperThreads& Helpers;
  std::vector<std::thread> Threads;
  bool Lending = true;  // until the system refuses a thread
};

}  // namespace velk

// Hashing a large file from storage so slow that every step of reading takes a second: each path
// looks at the stop after a piece, and brings in no more of the file than it hashes. The clock
// stands in for the storage's speed; a file dropped from the page cache shows what a read
// brings in.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

#include "core/algorithm_catalogue.h"
#include "engine/algorithm_dispatch.h"
#include "engine/blake3_shared.h"
#include "engine/read_ahead.h"
#include "engine/read_pace.h"
#include "engine/work_area.h"
#include "fixed_helpers.h"
#include "slow_clock.h"
#include "support/page_cache.h"
#include "support/pattern.h"
#include "support/temp_files.h"

namespace velk {
namespace {

// Larger than the shared paths' least, so BLAKE3 and the BLAKE2 trees take them.
constexpr size_t kFileBytes = size_t(20) << 20;

// One way a worker hashes a large file: through the dispatch as a run does, or the shared BLAKE3
// path reading where it could map. The threads that may read at once.
struct TPath {
  std::string Name;
  TAlgorithm Algorithm;
  bool Mapped;
  int Threads;
};

const TPath kPaths[] = {
    {"one thread, SHA-256", alSha256, true, 1},
    {"BLAKE3 shared, mapped", alBlake3, true, 1},
    {"BLAKE3 shared, read", alBlake3, false, 1},
    {"BLAKE3 shared, mapped, two threads", alBlake3, true, 2},
    {"BLAKE2bp tree, two threads", alBlake2bp, true, 2},
    {"BLAKE2sp tree, two threads", alBlake2sp, true, 2},
};

struct TStopped {
  bool Abandoned = false;
  int64_t HashedWhenRaised = -1;
  int64_t Hashed = -1;  // as the progress shows it at the end
};

TStopped HashUntilStopped(const QString& path, const TPath& way, int raiseAt) {
  TWorkArea area;
  TFileProgress progress;
  area.Progress = &progress;
  test::TFixedHelpers helpers(way.Threads - 1);
  area.Helpers = &helpers;
  std::atomic<bool> stop{false};
  const test::TSlowClockThatStops clock(raiseAt, stop, &progress);
  area.Pacing.Clock = &clock;
  TReadableFile file;
  EXPECT_EQ(file.Open(path), 0);
  TStopped stopped;
  if (way.Mapped) {
    stopped.Abandoned = HashOpenFile({way.Algorithm, enHex}, u'.', file, area, &stop).Abandoned;
  } else {
    const TSharedHashing how{.File = file,
                             .Helpers = helpers,
                             .Stop = &stop,
                             .Progress = &progress,
                             .Pacing = area.Pacing,
                             .ClaimBytes = kReadBlockSize,
                             .Buffer = area.Buffer.get(),
                             .BufferBytes = kReadBlockSize,
                             .MapFile = false};
    uint8_t out[32];
    stopped.Abandoned = HashBlake3Shared(how, out)->Abandoned;
  }
  stopped.HashedWhenRaised = clock.HashedWhenRaised.load();
  stopped.Hashed = progress.Bytes.load();
  return stopped;
}

// Once a step was slow, a stop raised while a step reads is seen after at most a piece more on
// each thread: never after the whole blocks fast storage is read in.
TEST(SlowStorage, EveryPathSeesAStopWithinAPieceOnEachThread) {
  test::TTempFolder dir;
  const QString path = dir.Write(u"large"_qs, test::RandomBytes(kFileBytes, 7));
  for (const TPath& way : kPaths) {
    SCOPED_TRACE(way.Name);
    // A few steps in, each slow.
    const TStopped stopped = HashUntilStopped(path, way, 9);
    EXPECT_TRUE(stopped.Abandoned);
    ASSERT_GE(stopped.HashedWhenRaised, 0) << "the clock was never asked";
    EXPECT_LE(stopped.Hashed - stopped.HashedWhenRaised, int64_t(way.Threads) * int64_t(kSlowReadPiece));
    // A pace reads the clock twice in its first step and once in each later one: by the ninth
    // reading one thread has begun at most eight pieces, and each other thread, past its look at
    // the stop but not yet in its step, may still read one.
    EXPECT_LE(stopped.Hashed, (7 + way.Threads) * int64_t(kSlowReadPiece));
  }
}

// From a cold cache a slow step reads only what it hashes: the system's read-ahead, or a fault
// reading around itself, would queue seconds of a throttled disk before the stop is seen.
TEST(SlowStorage, AColdFileIsBroughtInNoFurtherThanItIsHashed) {
  test::TTempFolder dir;
  const QString path = dir.Write(u"large"_qs, test::RandomBytes(kFileBytes, 8));
  for (const TPath& way : kPaths) {
    if (way.Threads > 1) continue;  // where the other threads stand, the progress does not show
    SCOPED_TRACE(way.Name);
    if (!test::DropFromPageCache(path)) GTEST_SKIP() << "the file system keeps the file in memory";
    const TStopped stopped = HashUntilStopped(path, way, 9);
    EXPECT_TRUE(stopped.Abandoned);
    EXPECT_GT(stopped.Hashed, 0);
    // A few pages' slack, for the file system's own reading.
    EXPECT_LE(test::CachedBytes(path), stopped.Hashed + (int64_t(64) << 10));
  }
}

// What the read-ahead stage asks for is queued ahead of the workers' reads: on storage their
// reads found slow it asks for nothing, and on storage not known yet it waits for the first
// read to tell.
TEST(SlowStorage, TheReadAheadStageAsksOnlyOfStorageFoundFast) {
  test::TTempFolder dir;
  TFileList rows;
  for (int i = 0; i < 10; ++i) rows.emplace_back(dir.Write(QStringLiteral("f%1").arg(i), QByteArray(100, 'x')));
  TRowFeed feed;
  feed.Close(int32_t(rows.size()));
  std::atomic<bool> closing{false};
  {
    std::atomic<TStorageSpeed> speed{TStorageSpeed::Slow};
    TReadAhead stage(rows, feed, closing, 2, {}, {}, &speed);
    stage.WaitUntilResting();
    EXPECT_EQ(stage.FilesAdvised(), 0);
  }
  std::atomic<TStorageSpeed> speed{TStorageSpeed::Unknown};
  TReadAhead stage(rows, feed, closing, 2, {}, {}, &speed);
  stage.WaitUntilResting();
  EXPECT_EQ(stage.FilesAdvised(), 0);
  // A worker's first step, quick: its finding wakes the stage.
  TReadPace pace(kReadBlockSize, {.RunSpeed = &speed, .Feed = &feed});
  pace.Begin();
  pace.End();
  ASSERT_EQ(speed.load(), TStorageSpeed::Fast);
  stage.WaitUntilResting();
  EXPECT_EQ(stage.FilesAdvised(), 10);
}

}  // namespace
}  // namespace velk

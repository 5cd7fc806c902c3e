#include "engine/blake3_shared.h"

#include <blake3.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/libs/blake3_tree.h"
#include "core/algorithm_catalogue.h"
#include "engine/row_feed.h"
#include "engine/row_hasher.h"
#include "engine/work_area.h"
#include "fixed_helpers.h"
#include "thread_limit.h"
#include "platform/error_text.h"
#include "platform/native_path.h"
#include "support/pattern.h"
#include "support/temp_files.h"

namespace velk {
namespace {

using test::LimitAddressSpaceToCurrentUse;
using test::TFixedHelpers;

std::string Hex(const uint8_t* bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 32; ++i) s += {digits[bytes[i] >> 4], digits[bytes[i] & 15]};
  return s;
}

std::string OneThread(const std::vector<uint8_t>& input, size_t n) {
  blake3_hasher hasher;
  blake3_hasher_init(&hasher);
  blake3_hasher_update(&hasher, input.data(), n);
  uint8_t out[32];
  blake3_hasher_finalize(&hasher, out, 32);
  return Hex(out);
}

struct THashed {
  TSharedHashResult Result;
  std::string Digest;
  TFileProgress Progress;
  bool Changed = false;
};

void HashShared(const QString& path, size_t partBytes, THelperThreads& helpers, THashed& h,
                const std::atomic<bool>* stop = nullptr, bool mapFile = true) {
  TWorkArea area;
  TReadableFile file;
  ASSERT_EQ(file.Open(path), 0);
  uint8_t out[32];
  h.Result = HashBlake3Shared(file, partBytes, area.Buffer.get(), kReadBlockSize, helpers, stop, &h.Progress, out,
                              mapFile);
  h.Digest = Hex(out);
  h.Changed = file.ChangedSinceOpen();
}

// Files one byte short of, exactly, and one byte past every power-of-two chunk count from two
// chunks to 16 MiB, in the finest parts (one chunk: the most joins) and in the worker's own
// (4 MiB, read in pieces of several sizes), on one, two and four threads, mapped and read.
// Files of one part or less are the one-thread hasher's alone.
TEST(Blake3Shared, EveryThreadCountGivesTheOneThreadDigestAtEveryChunkBoundary) {
  test::TTempFolder dir;
  const std::vector<uint8_t> pattern = test::CyclePattern(size_t(16 << 20) + 1);
  const QString path = dir.Write(u"f"_qs, pattern);
  std::vector<size_t> sizes;
  for (size_t chunks = 16384; chunks >= 2; chunks /= 2)
    for (const size_t n : {chunks * 1024 + 1, chunks * 1024, chunks * 1024 - 1}) sizes.push_back(n);
  for (const size_t n : sizes) {
    ASSERT_EQ(::truncate(NativeFromPath(path).constData(), off_t(n)), 0);
    const std::string expected = OneThread(pattern, n);
    for (const size_t partBytes : {kBlake3ChunkBytes, kReadBlockSize}) {
      if (n <= partBytes) continue;
      for (const int threads : {1, 2, 4})
        for (const bool mapFile : {true, false}) {
          SCOPED_TRACE(testing::Message() << n << " bytes in parts of " << partBytes << " on " << threads << " threads"
                                          << (mapFile ? ", mapped" : ", read"));
          TFixedHelpers helpers(threads - 1);
          THashed h;
          HashShared(path, partBytes, helpers, h, nullptr, mapFile);
          EXPECT_EQ(h.Digest, expected);
          EXPECT_EQ(h.Result.ReadStatus, 0);
          EXPECT_EQ(h.Result.BytesRead, int64_t(n));
          EXPECT_EQ(h.Progress.Bytes.load(), int64_t(n));
          EXPECT_FALSE(h.Changed);
          // At least one helper starts before the worker claims a part; how many more do depends
          // on how fast they claim the rest.
          EXPECT_GE(helpers.Borrowed.load(), std::min(threads - 1, 1));
          EXPECT_EQ(helpers.Returned.load(), helpers.Borrowed.load());
        }
    }
  }
}

TEST(Blake3Shared, RandomLargeFilesGiveTheOneThreadDigest) {
  test::TTempFolder dir;
  for (const size_t n : {size_t(17 << 20) + 4321, size_t(41 << 20) + 1000001}) {
    const std::vector<uint8_t> contents = test::RandomBytes(n, n);
    const QString path = dir.Write(u"r"_qs, contents);
    for (const int threads : {2, 4}) {
      SCOPED_TRACE(testing::Message() << n << " bytes on " << threads << " threads");
      TFixedHelpers helpers(threads - 1);
      THashed h;
      HashShared(path, kReadBlockSize, helpers, h);
      EXPECT_EQ(h.Digest, OneThread(contents, n));
    }
  }
}

// A worker that wakes to a new row takes its thread back: the helper ends and the worker
// finishes the parts left, with the same digest.
TEST(Blake3Shared, RecalledHelpersLeaveTheirPartsToTheWorker) {
  test::TTempFolder dir;
  const std::vector<uint8_t> contents = test::CyclePattern(size_t(1) << 20);
  const QString path = dir.Write(u"f"_qs, contents);
  TFixedHelpers helpers(3);
  helpers.RecallAfter = 5;
  THashed h;
  HashShared(path, kBlake3ChunkBytes, helpers, h);
  EXPECT_EQ(h.Digest, OneThread(contents, contents.size()));
  EXPECT_EQ(helpers.Returned.load(), 3);
}

// Raised as the worker starts its helpers, before anyone reads: every thread ends at its
// first read.
TEST(Blake3Shared, AStopEndsEveryThreadAtItsNextRead) {
  test::TTempFolder dir;
  const QString path = dir.Write(u"f"_qs, test::CyclePattern(size_t(1) << 20));
  std::atomic<bool> stop{false};
  TFixedHelpers helpers(3);
  helpers.OnBorrow = [&] { stop.store(true); };
  THashed h;
  HashShared(path, kBlake3ChunkBytes, helpers, h, &stop);
  EXPECT_TRUE(h.Result.Abandoned);
  EXPECT_EQ(h.Result.BytesRead, 0);
  EXPECT_EQ(helpers.Borrowed.load(), 3);
  EXPECT_EQ(helpers.Returned.load(), 3);
}

// A file cut short while the threads read it, after it was opened and before anyone
// reads: the reads come up short, or touch mapped pages that are gone, and the version check
// afterwards sees the change. The next file hashes as ever.
TEST(Blake3Shared, AFileThatShrinksWhileReadIsSeenToChange) {
  test::TTempFolder dir;
  const std::vector<uint8_t> contents = test::CyclePattern(size_t(1) << 20);
  const QString next = dir.Write(u"next"_qs, contents);
  for (const bool mapFile : {true, false}) {
    SCOPED_TRACE(mapFile ? "mapped" : "read");
    const QString path = dir.Write(u"f"_qs, contents);
    TFixedHelpers helpers(1);
    helpers.OnBorrow = [&] {
      if (helpers.Borrowed.load() == 0) {
        ASSERT_EQ(::truncate(NativeFromPath(path).constData(), 4096), 0);
      }
    };
    THashed h;
    HashShared(path, kBlake3ChunkBytes, helpers, h, nullptr, mapFile);
    EXPECT_FALSE(h.Result.Abandoned);
    EXPECT_EQ(h.Result.ReadStatus, -int64_t(veFileChanged));  // whatever the version check says
    EXPECT_LT(h.Result.BytesRead, int64_t(1) << 20);
    EXPECT_TRUE(h.Changed);

    TFixedHelpers moreHelpers(1);
    THashed after;
    HashShared(next, kBlake3ChunkBytes, moreHelpers, after, nullptr, mapFile);
    EXPECT_EQ(after.Digest, OneThread(contents, contents.size()));
    EXPECT_FALSE(after.Changed);
  }
}

// A large file's row, cut short once it was opened: the row says the file changed, as
// for any file that shrinks under a read, and the worker hashes its next large file as ever.
TEST(Blake3Shared, ARowOfAMappedFileCutShortSaysTheFileChanged) {
  test::TTempFolder dir;
  const std::vector<uint8_t> contents = test::CyclePattern(size_t(kSharedBlake3Bytes) + 4097);
  const QString cut = dir.Write(u"cut"_qs, contents);
  const QString whole = dir.Write(u"whole"_qs, contents);
  const TWorkerParams params{{alBlake3, enHex}};
  TWorkArea area;
  TFileTypeNames types;
  TFixedHelpers helpers(1);
  area.Helpers = &helpers;
  helpers.OnBorrow = [&] {
    if (helpers.Borrowed.load() == 0) {
      ASSERT_EQ(::truncate(NativeFromPath(cut).constData(), 1 << 20), 0);
    }
  };
  for (const QString& path : {cut, whole}) {
    TFileEntry row(path);
    PrepareRow(row, types);
    TReadableFile file;
    ASSERT_EQ(file.Open(path), 0);
    EXPECT_TRUE(HashOpenedRow(row, file, params, area, QLocale::c(), nullptr));
    if (path == cut) {
      EXPECT_EQ(row.State, fsError);
      EXPECT_EQ(row.Digest.Text(), u"The file changed while it was being read");
    } else {
      EXPECT_NE(row.State, fsError);
      EXPECT_EQ(row.Digest.Text(), QString::fromStdString(OneThread(contents, contents.size())).toUpper());
    }
  }
}

// Where the system starts no more threads (here a process whose address space has no room for
// a thread's stack), the borrowed threads are given back and the worker hashes the file alone.
// In a child process, which the limit ends with.
TEST(Blake3Shared, AHelperTheSystemWillNotStartIsGivenBack) {
  test::TTempFolder dir;
  const std::vector<uint8_t> contents = test::CyclePattern(size_t(1) << 20);
  const QString path = dir.Write(u"f"_qs, contents);
  const std::string expected = OneThread(contents, contents.size());
  // A fresh process: a forked one would reuse the stacks of threads that ended before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TFixedHelpers helpers(3);
        THashed h;
        TWorkArea area;
        TReadableFile file;
        if (file.Open(path) != 0) std::_Exit(2);
        uint8_t out[32];
        LimitAddressSpaceToCurrentUse();
        h.Result = HashBlake3Shared(file, kBlake3ChunkBytes, area.Buffer.get(), kReadBlockSize, helpers, nullptr,
                                    &h.Progress, out, false);
        const bool given = helpers.Borrowed.load() == 1 && helpers.Returned.load() == 1;
        std::_Exit(given && Hex(out) == expected ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// The run's threads go to helpers only while no worker needs them.
TEST(Blake3Shared, TheFeedLendsOnlyTheThreadsNoWorkerUses) {
  TRowFeed feed;
  feed.SetThreads(3);
  feed.WorkersStarted(2);
  EXPECT_TRUE(feed.Borrow());  // the third thread: its worker was never started
  EXPECT_FALSE(feed.Borrow());
  EXPECT_FALSE(feed.Recalled());
  feed.WorkerLeft();  // a worker ran out of rows
  EXPECT_TRUE(feed.Borrow());
  EXPECT_FALSE(feed.Borrow());
  feed.WorkersStarted(1);  // more rows came: a worker is back
  EXPECT_TRUE(feed.Recalled());
  feed.GiveBack();
  EXPECT_FALSE(feed.Recalled());
  EXPECT_FALSE(feed.Borrow());
}

}  // namespace
}  // namespace velk

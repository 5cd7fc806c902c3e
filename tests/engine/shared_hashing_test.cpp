// Every way of hashing one large file on several threads, BLAKE3 in parts and the BLAKE2 trees
// by leaves, against its one-thread digest, and what each does with a stop, a recall, a file cut
// short and a thread the system will not start.
#include "engine/shared_hashing.h"

#include <blake3.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/algorithm_catalogue.h"
#include "engine/blake2_tree_shared.h"
#include "engine/blake3_shared.h"
#include "engine/libs/blake3_tree.h"
#include "engine/row_feed.h"
#include "engine/row_hasher.h"
#include "engine/work_area.h"
#include "fixed_helpers.h"
#include "platform/error_text.h"
#include "platform/native_path.h"
#include "support/pattern.h"
#include "support/temp_files.h"
#include "thread_limit.h"

namespace velk {
namespace {

using test::TFixedHelpers;

QByteArray Hex(const uint8_t* bytes, size_t n) {
  return QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(n)).toHex();
}

// BLAKE3 in parts: it hashes a file with no helper spare, and reads the parts the system will
// not map.
struct TBlake3Way {
  static constexpr TAlgorithm Id = alBlake3;
  static constexpr const char* Name = "BLAKE3";
  static constexpr size_t OutputBytes = 32;
  static constexpr size_t Threads = 4;
  static constexpr bool MapsOnly = false;
  static constexpr bool DeclinesAlone = false;
  // The finest parts (one chunk: the most joins) and the worker's own (read in pieces of
  // several sizes).
  static constexpr size_t FineClaim = kBlake3ChunkBytes, Claim = kReadBlockSize;

  static std::optional<TSharedHashResult> Hash(const TSharedHashing& how, uint8_t* out) {
    return HashBlake3Shared(how, out);
  }
  static QByteArray OneThread(const std::vector<uint8_t>& input, size_t n) {
    blake3_hasher hasher;
    blake3_hasher_init(&hasher);
    blake3_hasher_update(&hasher, input.data(), n);
    uint8_t out[32];
    blake3_hasher_finalize(&hasher, out, 32);
    return Hex(out, 32);
  }
  // One byte short of, exactly, and one byte past every power-of-two chunk count from two
  // chunks to 16 MiB, largest first.
  static std::vector<size_t> Sizes() {
    std::vector<size_t> sizes;
    for (size_t chunks = 16384; chunks >= 2; chunks /= 2)
      for (const size_t n : {chunks * 1024 + 1, chunks * 1024, chunks * 1024 - 1}) sizes.push_back(n);
    return sizes;
  }
  // Files of one part or less are the one-thread hasher's alone.
  static bool Takes(size_t bytes, size_t claim) { return bytes > claim; }
};

// A BLAKE2 tree by leaves: it maps the file, and leaves it to the worker's own tree when no
// helper is spare.
template <class Shape>
struct TBlake2TreeWay {
  static constexpr TAlgorithm Id = Shape::Leaves == 4 ? alBlake2bp : alBlake2sp;
  static constexpr const char* Name = Shape::Leaves == 4 ? "BLAKE2bp" : "BLAKE2sp";
  static constexpr size_t OutputBytes = Shape::OutputBytes;
  static constexpr size_t Threads = Shape::Leaves;
  static constexpr bool MapsOnly = true;
  static constexpr bool DeclinesAlone = true;
  // Windows of the piece a leaf hashes between looks at the stop, and of the default size.
  static constexpr size_t FineClaim = size_t(1) << 20, Claim = kBlake2TreeWindow;

  static std::optional<TSharedHashResult> Hash(const TSharedHashing& how, uint8_t* out) {
    return HashBlake2TreeShared<Shape>(how, out);
  }
  static QByteArray OneThread(const std::vector<uint8_t>& input, size_t n) {
    TBlake2Tree<Shape> tree;
    tree.Init();
    tree.Update(input.data(), n);
    uint8_t out[Shape::OutputBytes];
    tree.Final(out);
    return Hex(out, Shape::OutputBytes);
  }
  // Around a stripe (whose last one leaves some leaves nothing), around the piece, and past two
  // pieces, largest first.
  static std::vector<size_t> Sizes() {
    constexpr size_t kStripe = TBlake2TreeLeaf<Shape>::StripeBytes, kPiece = FineClaim;
    return {3 * kPiece, 2 * kPiece + kStripe, kPiece + Shape::BlockBytes * 2 + 5, kPiece, kPiece - 1,
            kStripe + 1, kStripe,    kStripe - 1,         Shape::BlockBytes + 1, Shape::BlockBytes, size_t(1)};
  }
  static bool Takes(size_t, size_t) { return true; }
};

struct THashed {
  std::optional<TSharedHashResult> Result;  // none when the way declined the file
  QByteArray Digest;
  TFileProgress Progress;
  bool Changed = false;
};

struct TOptions {
  size_t ClaimBytes;
  bool MapFile = true;
  const std::atomic<bool>* Stop = nullptr;
};

template <class Way>
void HashShared(const QString& path, THelperThreads& helpers, THashed& h, const TOptions& options) {
  TWorkArea area;
  TReadableFile file;
  ASSERT_EQ(file.Open(path), 0);
  const TSharedHashing how{.File = file,
                           .Helpers = helpers,
                           .Stop = options.Stop,
                           .Progress = &h.Progress,
                           .ClaimBytes = options.ClaimBytes,
                           .Buffer = area.Buffer.get(),
                           .BufferBytes = kReadBlockSize,
                           .MapFile = options.MapFile};
  uint8_t out[Way::OutputBytes];
  h.Result = Way::Hash(how, out);
  h.Digest = Hex(out, Way::OutputBytes);
  h.Changed = file.ChangedSinceOpen();
}

template <class Way>
class SharedHashing : public testing::Test {};
using TWays = testing::Types<TBlake3Way, TBlake2TreeWay<TBlake2bpShape>, TBlake2TreeWay<TBlake2spShape>>;
class TWayNames {
 public:
  template <class Way>
  static std::string GetName(int) {
    return Way::Name;
  }
};
TYPED_TEST_SUITE(SharedHashing, TWays, TWayNames);

// Every size at the edges of the way's tree, in both claims, on one thread, two and as many as
// the way uses, mapped and read. A way that declines a file (alone, or unmapped) reads nothing.
TYPED_TEST(SharedHashing, EveryThreadCountGivesTheOneThreadDigest) {
  using Way = TypeParam;
  test::TTempFolder dir;
  const std::vector<size_t> sizes = Way::Sizes();
  const std::vector<uint8_t> pattern = test::CyclePattern(sizes.front());
  const QString path = dir.Write(u"f"_qs, pattern);
  for (const size_t n : sizes) {
    ASSERT_EQ(::truncate(NativeFromPath(path).constData(), off_t(n)), 0);
    const QByteArray expected = Way::OneThread(pattern, n);
    for (const size_t claim : {Way::FineClaim, Way::Claim}) {
      if (!Way::Takes(n, claim)) continue;
      for (const int threads : {1, 2, int(Way::Threads)})
        for (const bool mapFile : {true, false}) {
          SCOPED_TRACE(testing::Message() << n << " bytes in claims of " << claim << " on " << threads << " threads"
                                          << (mapFile ? ", mapped" : ", read"));
          TFixedHelpers helpers(threads - 1);
          THashed h;
          HashShared<Way>(path, helpers, h, {.ClaimBytes = claim, .MapFile = mapFile});
          if ((threads == 1 && Way::DeclinesAlone) || (!mapFile && Way::MapsOnly)) {
            EXPECT_FALSE(h.Result);
            EXPECT_EQ(h.Progress.Bytes.load(), 0);
            EXPECT_EQ(helpers.Returned.load(), helpers.Borrowed.load());
            continue;
          }
          ASSERT_TRUE(h.Result);
          EXPECT_EQ(h.Digest, expected);
          EXPECT_EQ(h.Result->ReadStatus, 0);
          EXPECT_EQ(h.Result->BytesRead, int64_t(n));
          EXPECT_EQ(h.Progress.Bytes.load(), int64_t(n));
          EXPECT_FALSE(h.Changed);
          // At least one helper starts before the worker claims anything; how many more do
          // depends on how fast they claim the rest.
          EXPECT_GE(helpers.Borrowed.load(), std::min(threads - 1, 1));
          EXPECT_EQ(helpers.Returned.load(), helpers.Borrowed.load());
        }
    }
  }
}

TYPED_TEST(SharedHashing, RandomLargeFilesGiveTheOneThreadDigest) {
  using Way = TypeParam;
  test::TTempFolder dir;
  for (const size_t n : {size_t(17 << 20) + 4321, size_t(41 << 20) + 1000001}) {
    const std::vector<uint8_t> contents = test::RandomBytes(n, n);
    const QString path = dir.Write(u"r"_qs, contents);
    for (const int threads : {2, int(Way::Threads)}) {
      SCOPED_TRACE(testing::Message() << n << " bytes on " << threads << " threads");
      TFixedHelpers helpers(threads - 1);
      THashed h;
      HashShared<Way>(path, helpers, h, {.ClaimBytes = Way::Claim});
      ASSERT_TRUE(h.Result);
      EXPECT_EQ(h.Digest, Way::OneThread(contents, n));
    }
  }
}

// A worker that wakes to a new row takes its thread back: the helpers end, leaving their parts or
// their leaves half done, and the worker finishes them, with the same digest. In claims far finer
// than the file, every spare thread is lent before the worker's first claim.
TYPED_TEST(SharedHashing, RecalledHelpersLeaveTheirWorkToTheWorker) {
  using Way = TypeParam;
  test::TTempFolder dir;
  const std::vector<uint8_t> contents = test::CyclePattern((size_t(5) << 20) + 333);
  const QString path = dir.Write(u"f"_qs, contents);
  for (const size_t claim : {Way::FineClaim, Way::Claim})
    for (const int recallAfter : {0, 1, 3, 5, 7}) {
      SCOPED_TRACE(testing::Message() << "claims of " << claim << ", recalled after " << recallAfter << " questions");
      TFixedHelpers helpers(int(Way::Threads) - 1);
      helpers.RecallAfter = recallAfter;
      THashed h;
      HashShared<Way>(path, helpers, h, {.ClaimBytes = claim});
      ASSERT_TRUE(h.Result);
      EXPECT_EQ(h.Digest, Way::OneThread(contents, contents.size()));
      EXPECT_EQ(h.Result->BytesRead, int64_t(contents.size()));
      if (claim == Way::FineClaim) {
        EXPECT_EQ(helpers.Borrowed.load(), int(Way::Threads) - 1);
      }
      EXPECT_GE(helpers.Borrowed.load(), 1);
      EXPECT_EQ(helpers.Returned.load(), helpers.Borrowed.load());
    }
}

// Raised as the worker starts its helpers, before anyone reads: every thread ends at its first
// read, and every helper is given back.
TYPED_TEST(SharedHashing, AStopEndsEveryThreadAtItsNextRead) {
  using Way = TypeParam;
  test::TTempFolder dir;
  constexpr size_t kBytes = size_t(4) << 20;
  const QString path = dir.Write(u"f"_qs, test::CyclePattern(kBytes));
  for (const size_t claim : {Way::FineClaim, Way::Claim}) {
    if (!Way::Takes(kBytes, claim)) continue;
    SCOPED_TRACE(testing::Message() << "claims of " << claim);
    std::atomic<bool> stop{false};
    TFixedHelpers helpers(int(Way::Threads) - 1);
    helpers.OnBorrow = [&] { stop.store(true); };
    THashed h;
    HashShared<Way>(path, helpers, h, {.ClaimBytes = claim, .Stop = &stop});
    ASSERT_TRUE(h.Result);
    EXPECT_TRUE(h.Result->Abandoned);
    EXPECT_EQ(h.Result->BytesRead, 0);
    EXPECT_EQ(helpers.Borrowed.load(), int(Way::Threads) - 1);
    EXPECT_EQ(helpers.Returned.load(), helpers.Borrowed.load());
  }
}

// A file cut short after it was opened and before anyone reads: the reads come up short, or
// touch mapped pages that are gone, and the version check afterwards sees the change. The next
// file hashes as ever.
TYPED_TEST(SharedHashing, AFileThatShrinksWhileReadIsSeenToChange) {
  using Way = TypeParam;
  test::TTempFolder dir;
  const std::vector<uint8_t> contents = test::CyclePattern(size_t(2) << 20);
  const QString next = dir.Write(u"next"_qs, contents);
  for (const size_t claim : {Way::FineClaim, Way::Claim})
    for (const bool mapFile : {true, false}) {
      if (!Way::Takes(contents.size(), claim) || (!mapFile && Way::MapsOnly)) continue;
      SCOPED_TRACE(testing::Message() << "claims of " << claim << (mapFile ? ", mapped" : ", read"));
      const QString path = dir.Write(u"f"_qs, contents);
      TFixedHelpers helpers(1);
      helpers.OnBorrow = [&] {
        if (helpers.Borrowed.load() == 0) {
          ASSERT_EQ(::truncate(NativeFromPath(path).constData(), 4096), 0);
        }
      };
      THashed h;
      HashShared<Way>(path, helpers, h, {.ClaimBytes = claim, .MapFile = mapFile});
      ASSERT_TRUE(h.Result);
      EXPECT_FALSE(h.Result->Abandoned);
      EXPECT_EQ(h.Result->ReadStatus, -int64_t(veFileChanged));  // whatever the version check says
      EXPECT_LT(h.Result->BytesRead, int64_t(contents.size()));
      EXPECT_TRUE(h.Changed);

      TFixedHelpers moreHelpers(1);
      THashed after;
      HashShared<Way>(next, moreHelpers, after, {.ClaimBytes = claim, .MapFile = mapFile});
      ASSERT_TRUE(after.Result);
      EXPECT_EQ(after.Digest, Way::OneThread(contents, contents.size()));
      EXPECT_FALSE(after.Changed);
    }
}

// A large file's row, cut short once it was opened: the row says the file changed, as for any
// file that shrinks under a read, and the worker hashes its next large file as ever.
TYPED_TEST(SharedHashing, ARowOfAMappedFileCutShortSaysTheFileChanged) {
  using Way = TypeParam;
  test::TTempFolder dir;
  const std::vector<uint8_t> contents = test::CyclePattern(size_t(kSharedHashBytes) + 4097);
  const QString cut = dir.Write(u"cut"_qs, contents);
  const QString whole = dir.Write(u"whole"_qs, contents);
  const TWorkerParams params{{Way::Id, enHex}};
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
      EXPECT_EQ(row.Digest.Text(), QString::fromLatin1(Way::OneThread(contents, contents.size())).toUpper());
    }
  }
}

// Hashes `path` with no room for a helper's stack: 0 when the borrowed thread was given back and
// the file hashed by the worker alone, or left to it. Read where the way can, since a mapping
// needs address space too.
template <class Way>
int HashWithNoRoomForAThread(const QString& path, const QByteArray& expected) {
  TFixedHelpers helpers(int(Way::Threads) - 1);
  TWorkArea area;
  TReadableFile file;
  if (file.Open(path) != 0) return 2;
  const TSharedHashing how{.File = file,
                           .Helpers = helpers,
                           .ClaimBytes = Way::FineClaim,
                           .Buffer = area.Buffer.get(),
                           .BufferBytes = kReadBlockSize,
                           .MapFile = Way::MapsOnly};
  uint8_t out[Way::OutputBytes];
  test::LimitAddressSpaceToCurrentUse();
  const std::optional<TSharedHashResult> result = Way::Hash(how, out);
  const bool given = helpers.Borrowed.load() == 1 && helpers.Returned.load() == 1;
  const bool hashed = Way::DeclinesAlone ? !result : result && Hex(out, Way::OutputBytes) == expected;
  return given && hashed ? 0 : 1;
}

// Where the system starts no more threads (here a process whose address space has no room for a
// thread's stack). In a child process, which the limit ends with.
TYPED_TEST(SharedHashing, AHelperTheSystemWillNotStartIsGivenBack) {
  using Way = TypeParam;
  test::TTempFolder dir;
  const std::vector<uint8_t> contents = test::CyclePattern(size_t(1) << 20);
  const QString path = dir.Write(u"f"_qs, contents);
  const QByteArray expected = Way::OneThread(contents, contents.size());
  // A fresh process: a forked one would reuse the stacks of threads that ended before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(HashWithNoRoomForAThread<Way>(path, expected)), testing::ExitedWithCode(0), "");
}

// The BLAKE2 trees' leaves, which each read a block of every stripe of the file.
template <class Way>
class SharedTreeHashing : public testing::Test {};
using TTreeWays = testing::Types<TBlake2TreeWay<TBlake2bpShape>, TBlake2TreeWay<TBlake2spShape>>;
TYPED_TEST_SUITE(SharedTreeHashing, TTreeWays, TWayNames);

// The worker alone, its helper recalled at once: between two claims, where it asks for more
// helpers, it has hashed at most one window of one leaf, so the leaves take turns through the
// file instead of each reading all of it in turn.
TYPED_TEST(SharedTreeHashing, TheLeavesMoveThroughTheFileTogether) {
  using Way = TypeParam;
  constexpr size_t kWindow = size_t(1) << 20;
  test::TTempFolder dir;
  const std::vector<uint8_t> contents = test::CyclePattern(4 * kWindow + 777);
  const QString path = dir.Write(u"f"_qs, contents);
  TFixedHelpers helpers(1);
  helpers.RecallAfter = 0;
  THashed h;
  int64_t last = 0, claims = 0;
  helpers.OnBorrow = [&] {
    const int64_t now = h.Progress.Bytes.load();
    EXPECT_LE(now - last, int64_t(kWindow / Way::Threads)) << "after claim " << claims;
    last = now;
    ++claims;
  };
  HashShared<Way>(path, helpers, h, {.ClaimBytes = kWindow});
  ASSERT_TRUE(h.Result);
  EXPECT_EQ(h.Digest, Way::OneThread(contents, contents.size()));
  EXPECT_GE(claims, int64_t(4 * Way::Threads));
}

// The run's threads go to helpers only while no worker needs them.
TEST(SharedHashingFeed, LendsOnlyTheThreadsNoWorkerUses) {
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

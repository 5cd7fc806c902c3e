#include "engine/blake2_tree_shared.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <vector>

#include "fixed_helpers.h"
#include "thread_limit.h"
#include "platform/error_text.h"
#include "platform/native_path.h"
#include "support/pattern.h"
#include "support/temp_files.h"

namespace velk {
namespace {

using test::TFixedHelpers;

template <class Shape>
QByteArray OneThread(const std::vector<uint8_t>& input, size_t n) {
  TBlake2Tree<Shape> tree;
  tree.Init();
  tree.Update(input.data(), n);
  uint8_t out[Shape::OutputBytes];
  tree.Final(out);
  return QByteArray(reinterpret_cast<const char*>(out), Shape::OutputBytes).toHex();
}

struct THashed {
  bool Shared = false;
  TSharedHashResult Result;
  QByteArray Digest;
  TFileProgress Progress;
  bool Changed = false;
};

template <class Shape>
void HashShared(const QString& path, THelperThreads& helpers, THashed& h, const std::atomic<bool>* stop = nullptr,
                size_t windowBytes = kBlake2TreeWindow) {
  TReadableFile file;
  ASSERT_EQ(file.Open(path), 0);
  uint8_t out[Shape::OutputBytes];
  h.Shared = HashBlake2TreeShared<Shape>(file, helpers, stop, &h.Progress, out, h.Result, windowBytes);
  h.Digest = QByteArray(reinterpret_cast<const char*>(out), Shape::OutputBytes).toHex();
  h.Changed = file.ChangedSinceOpen();
}

template <class Shape>
class Blake2TreeShared : public testing::Test {};
using TShapes = testing::Types<TBlake2bpShape, TBlake2spShape>;
class TShapeNames {
 public:
  template <class Shape>
  static std::string GetName(int) {
    return Shape::Leaves == 4 ? "BLAKE2bp" : "BLAKE2sp";
  }
};
TYPED_TEST_SUITE(Blake2TreeShared, TShapes, TShapeNames);

// Sizes around a stripe (whose last one leaves some leaves nothing), around the piece a leaf
// hashes between looks at the stop, and past two pieces; on fewer threads than leaves and as
// many, in windows of the default size and of one piece. Without a helper the worker hashes
// the file alone, reading nothing here.
TYPED_TEST(Blake2TreeShared, EveryThreadCountGivesTheOneThreadDigest) {
  using Shape = TypeParam;
  constexpr size_t kStripe = TBlake2TreeLeaf<Shape>::StripeBytes, kPiece = size_t(1) << 20;
  test::TTempFolder dir;
  const std::vector<uint8_t> pattern = test::CyclePattern(3 * kPiece);
  const QString path = dir.Write(u"f"_qs, pattern);
  // Largest first: the file is cut to each size in turn.
  for (const size_t n : {3 * kPiece, 2 * kPiece + kStripe, kPiece + Shape::BlockBytes * 2 + 5, kPiece, kPiece - 1,
                         kStripe + 1, kStripe, kStripe - 1, Shape::BlockBytes + 1, Shape::BlockBytes, size_t(1)}) {
    ASSERT_EQ(::truncate(NativeFromPath(path).constData(), off_t(n)), 0);
    const QByteArray expected = OneThread<Shape>(pattern, n);
    for (const int threads : {1, 2, int(Shape::Leaves)})
      for (const size_t window : {kBlake2TreeWindow, kPiece}) {
        SCOPED_TRACE(testing::Message() << n << " bytes on " << threads << " threads in windows of " << window);
        TFixedHelpers helpers(threads - 1);
        THashed h;
        HashShared<Shape>(path, helpers, h, nullptr, window);
        if (threads == 1) {
          EXPECT_FALSE(h.Shared);
          EXPECT_EQ(h.Progress.Bytes.load(), 0);
          continue;
        }
        ASSERT_TRUE(h.Shared);
        EXPECT_EQ(h.Digest, expected);
        EXPECT_EQ(h.Result.BytesRead, int64_t(n));
        EXPECT_EQ(h.Progress.Bytes.load(), int64_t(n));
        EXPECT_FALSE(h.Changed);
        EXPECT_GE(helpers.Borrowed.load(), 1);
        EXPECT_EQ(helpers.Returned.load(), helpers.Borrowed.load());
      }
  }
}

// Helpers recalled while they hash leave their leaves half done; the worker goes on from there.
TYPED_TEST(Blake2TreeShared, RecalledHelpersLeaveTheirLeavesToTheWorker) {
  using Shape = TypeParam;
  test::TTempFolder dir;
  const std::vector<uint8_t> contents = test::CyclePattern((size_t(5) << 20) + 333);
  const QString path = dir.Write(u"f"_qs, contents);
  for (const int recallAfter : {0, 1, 3, 7}) {
    SCOPED_TRACE(testing::Message() << "recalled after " << recallAfter << " questions");
    TFixedHelpers helpers(int(Shape::Leaves) - 1);
    helpers.RecallAfter = recallAfter;
    THashed h;
    HashShared<Shape>(path, helpers, h);
    EXPECT_EQ(h.Digest, OneThread<Shape>(contents, contents.size()));
    EXPECT_EQ(h.Result.BytesRead, int64_t(contents.size()));
    EXPECT_EQ(helpers.Returned.load(), helpers.Borrowed.load());
  }
}

// The worker alone, its helper recalled at once: between two claims, where it asks for more
// helpers, it has hashed at most one window of one leaf, so the leaves take turns through the
// file instead of each reading all of it in turn.
TYPED_TEST(Blake2TreeShared, TheLeavesMoveThroughTheFileTogether) {
  using Shape = TypeParam;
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
    EXPECT_LE(now - last, int64_t(kWindow / Shape::Leaves)) << "after claim " << claims;
    last = now;
    ++claims;
  };
  HashShared<Shape>(path, helpers, h, nullptr, kWindow);
  ASSERT_TRUE(h.Shared);
  EXPECT_EQ(h.Digest, OneThread<Shape>(contents, contents.size()));
  EXPECT_GE(claims, int64_t(4 * Shape::Leaves));
}

// The system starts no helper (its address space has no room for a thread's stack): the thread
// is given back and the file left to the worker's own tree. In a child process.
TYPED_TEST(Blake2TreeShared, AHelperTheSystemWillNotStartIsGivenBack) {
  using Shape = TypeParam;
  test::TTempFolder dir;
  const QString path = dir.Write(u"f"_qs, test::CyclePattern(size_t(1) << 20));
  // A fresh process: a forked one would reuse the stacks of threads that ended before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TFixedHelpers helpers(int(Shape::Leaves) - 1);
        TReadableFile file;
        if (file.Open(path) != 0) std::_Exit(2);
        TSharedHashResult result;
        uint8_t out[Shape::OutputBytes];
        test::LimitAddressSpaceToCurrentUse();
        const bool shared = HashBlake2TreeShared<Shape>(file, helpers, nullptr, nullptr, out, result);
        const bool given = helpers.Borrowed.load() == 1 && helpers.Returned.load() == 1;
        std::_Exit(!shared && given ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TYPED_TEST(Blake2TreeShared, AStopEndsEveryThread) {
  using Shape = TypeParam;
  test::TTempFolder dir;
  const QString path = dir.Write(u"f"_qs, test::CyclePattern(size_t(4) << 20));
  std::atomic<bool> stop{false};
  TFixedHelpers helpers(int(Shape::Leaves) - 1);
  helpers.OnBorrow = [&] { stop.store(true); };
  THashed h;
  HashShared<Shape>(path, helpers, h, &stop);
  EXPECT_TRUE(h.Result.Abandoned);
  EXPECT_EQ(h.Result.BytesRead, 0);
  EXPECT_EQ(helpers.Returned.load(), helpers.Borrowed.load());
}

// Cut short after it was opened and mapped, before anyone reads: the leaves touch pages that
// are gone, and the version check sees the change. The next file hashes as ever.
TYPED_TEST(Blake2TreeShared, AFileCutShortIsSeenToChange) {
  using Shape = TypeParam;
  test::TTempFolder dir;
  const std::vector<uint8_t> contents = test::CyclePattern(size_t(2) << 20);
  const QString path = dir.Write(u"cut"_qs, contents);
  const QString next = dir.Write(u"next"_qs, contents);
  TFixedHelpers helpers(1);
  helpers.OnBorrow = [&] {
    if (helpers.Borrowed.load() == 0) {
      ASSERT_EQ(::truncate(NativeFromPath(path).constData(), 4096), 0);
    }
  };
  THashed h;
  HashShared<Shape>(path, helpers, h);
  EXPECT_FALSE(h.Result.Abandoned);
  EXPECT_EQ(h.Result.ReadStatus, -int64_t(veFileChanged));  // whatever the version check says
  EXPECT_LT(h.Result.BytesRead, int64_t(contents.size()));
  EXPECT_TRUE(h.Changed);

  TFixedHelpers moreHelpers(1);
  THashed after;
  HashShared<Shape>(next, moreHelpers, after);
  EXPECT_EQ(after.Digest, OneThread<Shape>(contents, contents.size()));
}

}  // namespace
}  // namespace velk

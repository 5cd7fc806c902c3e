#include "engine/read_ahead.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/held_fifo.h"
#include "support/refusing_starter.h"
#include "support/temp_files.h"

namespace velk {
namespace {

// The files the stage has advised once it does nothing more until something changes.
int32_t Settled(const TReadAhead& stage) {
  stage.WaitUntilResting();
  return stage.FilesAdvised();
}

struct TFixture {
  test::TTempFolder Dir;
  TFileList Rows;
  TRowFeed Feed;
  std::atomic<bool> Closing{false};

  explicit TFixture(int files) {
    for (int i = 0; i < files; ++i) Rows.emplace_back(Dir.Write(QStringLiteral("f%1").arg(i), QByteArray(100, 'x')));
    Feed.Close(int32_t(Rows.size()));
  }
  // The workers claim every row before `row`, one by one.
  void ClaimUpTo(int32_t row) {
    const std::atomic<bool> stop{false};
    int32_t index = -1;
    while (Feed.NextRow() < row) ASSERT_TRUE(Feed.Claim(stop, index));
  }
};

TEST(ReadAhead, NeverWritesARow) {
  TFixture f(20);
  test::THeldFifo fifo(f.Dir.PathOf(u"fifo"_qs));  // must not hold the stage
  f.Rows.emplace_back(fifo.Path, u"target"_qs);
  f.Rows.emplace_back(f.Dir.PathOf(u"missing"_qs));
  f.Rows.emplace_back(f.Dir.MakeFolder(u"folder"_qs));
  f.Rows.emplace_back(QString::fromUtf8("zero\0byte", 9));
  f.Rows[3].Digest = u"kept"_qs;
  f.Rows[3].Size = 7;
  f.Rows[3].DupGroup = -1;
  f.Feed.Close(int32_t(f.Rows.size()));
  const TFileList before = f.Rows;
  {
    TReadAhead stage(f.Rows, f.Feed, f.Closing, 4);
    EXPECT_EQ(Settled(stage), int32_t(f.Rows.size()));
  }
  for (size_t i = 0; i < before.size(); ++i) {
    const TFileEntry &a = before[i], &b = f.Rows[i];
    EXPECT_TRUE(a.Path == b.Path && a.Name() == b.Name() && a.Digest.Text() == b.Digest.Text() && a.Target.Text() == b.Target.Text() &&
                a.FileType == b.FileType && a.Size == b.Size && a.Modified == b.Modified && a.State == b.State &&
                a.DupGroup == b.DupGroup)
        << i;
  }
}

TEST(ReadAhead, StaysWithinItsRowsAndBytesAhead) {
  TFixture f(40);
  f.ClaimUpTo(5);  // rows before are settled or claimed: never advised
  {
    TReadAhead stage(f.Rows, f.Feed, f.Closing, 3, {.Rows = 4});
    EXPECT_EQ(Settled(stage), 4);  // rows 5-8
    f.ClaimUpTo(7);                // two rows more come within reach
    EXPECT_EQ(Settled(stage), 6);  // rows 9-10
  }
  {
    // 100-byte files, 150 bytes ahead: the next row and one more. One thread, so the bytes
    // of each file are counted before the next asks for room.
    TReadAhead stage(f.Rows, f.Feed, f.Closing, 1, {.Rows = 100, .Bytes = 150});
    EXPECT_EQ(Settled(stage), 2);  // rows 7-8
    f.ClaimUpTo(8);                // row 7's bytes are the worker's now
    EXPECT_EQ(Settled(stage), 3);
  }
}

// The rows the workers claim while the stage waits are theirs: it reads ahead from their row on.
TEST(ReadAhead, LeavesTheRowsTheWorkersClaimedMeanwhile) {
  TFixture f(40);
  std::atomic<TStorageSpeed> speed{TStorageSpeed::Unknown};
  TReadAhead stage(f.Rows, f.Feed, f.Closing, 3, {.Rows = 4}, {}, &speed);
  EXPECT_EQ(Settled(stage), 0);  // until the workers' first read finds the storage fast
  f.ClaimUpTo(20);
  speed = TStorageSpeed::Fast;
  f.Feed.Wake();
  EXPECT_EQ(Settled(stage), 4);  // rows 20-23
}

// Over rows still being added: the stage reads each as the walk publishes it, waits while the
// walk is slow, and ends with the walk.
TEST(ReadAhead, ReadsTheRowsAsTheWalkPublishesThem) {
  TFixture f(30);
  f.Feed.Open(0);
  TReadAhead stage(f.Rows, f.Feed, f.Closing, 3);
  EXPECT_EQ(Settled(stage), 0);
  f.Feed.Publish(10);
  EXPECT_EQ(Settled(stage), 10);
  f.Feed.Close(30);
  EXPECT_EQ(Settled(stage), 30);
}

TEST(ReadAhead, StopsAtTheClosingFlag) {
  TFixture f(40);
  {
    f.Closing = true;
    TReadAhead stage(f.Rows, f.Feed, f.Closing, 4);
    EXPECT_EQ(Settled(stage), 0);
  }
  f.Closing = false;
  TReadAhead stage(f.Rows, f.Feed, f.Closing, 4, {.Rows = 6});
  ASSERT_EQ(Settled(stage), 6);
  f.Closing = true;
  f.Feed.Stopped();
  f.ClaimUpTo(10);  // room again, but the program is closing
  EXPECT_EQ(Settled(stage), 6);
}

// Where the system refuses threads part way, the stage reads ahead with those it got, and
// with none it is an empty stage: the threads that started are joined, never left running.
TEST(ReadAhead, RunsWithTheThreadsTheSystemStarts) {
  TFixture f(20);
  for (const int allowed : {0, 1, 3}) {
    for (const test::TRefusal refusal : {test::TRefusal::Thread, test::TRefusal::Memory}) {
      SCOPED_TRACE(testing::Message() << allowed << " allowed, refused for " << int(refusal));
      test::TStarts starts;
      TReadAhead stage(f.Rows, f.Feed, f.Closing, 4, {}, {}, nullptr, test::StarterAllowing(allowed, starts, refusal));
      EXPECT_EQ(stage.ThreadCount(), allowed);
      EXPECT_EQ(starts.Refused, 1);  // no start is tried after a refusal
      EXPECT_EQ(Settled(stage), allowed > 0 ? 20 : 0);
    }
  }
}

// Takes a file's pages out of memory, as a cold disk would have it.
void Evict(const QString& path) {
  const int fd = ::open(path.toUtf8().constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

TEST(ReadAhead, ReadsColdFilesAheadAndLeavesWarmOnesAlone) {
  TFixture f(300);
  {
    // Files just written are in memory: after a few the stage only looks now and then.
    TReadAhead stage(f.Rows, f.Feed, f.Closing, 4, {.Rows = 1000});
    EXPECT_LT(Settled(stage), 150);
  }
  for (const TFileEntry& row : f.Rows) Evict(row.Path);
  TReadAhead stage(f.Rows, f.Feed, f.Closing, 4, {.Rows = 1000});
  EXPECT_EQ(Settled(stage), 300);
}

}  // namespace
}  // namespace velk

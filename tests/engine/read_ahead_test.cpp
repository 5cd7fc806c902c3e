#include "engine/read_ahead.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QThread>

#include "support/held_fifo.h"
#include "support/refusing_starter.h"
#include "support/temp_files.h"

namespace velk {
namespace {

// Waits until the stage has advised `count` files, and a little more to catch any beyond.
int32_t SettleAt(const TReadAhead& stage, int32_t count) {
  for (int i = 0; i < 2000 && stage.FilesAdvised() < count; ++i) QThread::msleep(1);
  QThread::msleep(30);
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
  // The workers have claimed every row before `row`.
  void ClaimUpTo(int32_t row) {
    Feed.Restart(row);
    Feed.Close(int32_t(Rows.size()));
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
    EXPECT_EQ(SettleAt(stage, int32_t(f.Rows.size())), int32_t(f.Rows.size()));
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
    EXPECT_EQ(SettleAt(stage, 4), 4);  // rows 5-8
    f.ClaimUpTo(20);                    // the workers took rows up to 19 meanwhile
    EXPECT_EQ(SettleAt(stage, 8), 8);  // rows 20-23
  }
  {
    // 100-byte files, 150 bytes ahead: the next row and one more. One thread, so the bytes
    // of each file are counted before the next asks for room.
    TReadAhead stage(f.Rows, f.Feed, f.Closing, 1, {.Rows = 100, .Bytes = 150});
    EXPECT_EQ(SettleAt(stage, 2), 2);
    f.ClaimUpTo(21);
    EXPECT_EQ(SettleAt(stage, 3), 3);
  }
}

TEST(ReadAhead, StopsAtTheClosingFlag) {
  TFixture f(40);
  {
    f.Closing = true;
    TReadAhead stage(f.Rows, f.Feed, f.Closing, 4);
    EXPECT_EQ(SettleAt(stage, 0), 0);
  }
  f.Closing = false;
  TReadAhead stage(f.Rows, f.Feed, f.Closing, 4, {.Rows = 6});
  ASSERT_EQ(SettleAt(stage, 6), 6);
  f.Closing = true;
  f.ClaimUpTo(10);  // room again, but the program is closing
  EXPECT_EQ(SettleAt(stage, 7), 6);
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
      EXPECT_EQ(SettleAt(stage, allowed > 0 ? 20 : 0), allowed > 0 ? 20 : 0);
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
    EXPECT_LT(SettleAt(stage, 64), 150);
  }
  for (const TFileEntry& row : f.Rows) Evict(row.Path);
  TReadAhead stage(f.Rows, f.Feed, f.Closing, 4, {.Rows = 1000});
  EXPECT_EQ(SettleAt(stage, 300), 300);
}

}  // namespace
}  // namespace velk

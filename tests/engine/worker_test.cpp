#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <zlib.h>

#include "core/verdict_counts.h"
#include "engine/read_pace.h"
#include "engine/shared_hashing.h"
#include "engine/path_adder.h"
#include "engine/work_area.h"
#include "engine/worker_run.h"
#include "platform/native_path.h"
#include "support/pattern.h"
#include "support/refusing_starter.h"
#include "support/temp_files.h"
#include "thread_limit.h"

namespace velk {
namespace {

// A count a test waits on: it sleeps until the count is reached, signalled by the thread that
// adds to it.
class TSignalledCount {
 public:
  void Add() {
    {
      const std::lock_guard<std::mutex> lock(Lock);
      ++Count;
    }
    Changed.notify_all();
  }
  void WaitFor(int count) {
    std::unique_lock<std::mutex> lock(Lock);
    Changed.wait(lock, [&] { return Count >= count; });
  }

 private:
  std::mutex Lock;
  std::condition_variable Changed;
  int Count = 0;
};

// A host like the window's: the end of each worker reaches it on its own thread.
class TTestHost : public QObject, public TWorkerHost {
 public:
  TFileList Files;
  TWorkerRun Workers{*this, Files};
  int Terminated = 0;
  int Depth = -1;  // the read-ahead's depth; -1 lets the storage decide
  bool OffMainThread = false;
  QEventLoop Loop;

  void WorkerTerminated() override {
    OffMainThread |= QThread::currentThread() != thread();
    ++Terminated;
    if (Workers.WorkersRunning() == 0) Loop.quit();
  }
  int JobsDone() const { return Workers.Progress().JobsDone.load(); }
  TSignalledCount Finished;  // rows the workers have finished
  void RowFinished(int32_t /*index*/) override { Finished.Add(); }
  int ReadAheadDepthFor(const TFileList& rows, int32_t firstRow, const QString& folder) override {
    return Depth >= 0 ? Depth : TWorkerHost::ReadAheadDepthFor(rows, firstRow, folder);
  }

  void Run(int settled, int workers, TAlgorithm algorithm = alCrc32) {
    Workers.Start({{algorithm, enHex}}, workers, settled);
    Loop.exec();
  }
};

// Serves the host's loop until its run ends; a run that never ends fails the test and ends the
// program, rather than holding the suite for ever.
void AwaitEnd(TTestHost& host) {
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    ADD_FAILURE() << "the run never ended";
    std::fflush(stdout);
    std::abort();
  });
  watchdog.start(120000);
  host.Loop.exec();
}

TEST(Worker, EveryNewRowIsProcessedExactlyOnce) {
  test::TTempFolder dir;
  constexpr int kSettled = 7, kRows = 300;
  QHash<QString, QString> expected;
  for (int i = 0; i < kRows; ++i) {
    const QByteArray data = QByteArray::number(i).repeated(i % 17 + 1);
    const QString path = dir.Write(QStringLiteral("f%1").arg(i), data);
    expected[path] = QStringLiteral("%1").arg(crc32_z(0, reinterpret_cast<const uint8_t*>(data.data()), size_t(data.size())), 8, 16, QChar(u'0')).toUpper();
  }
  for (int workers : {1, 2, 8}) {
    SCOPED_TRACE(workers);
    TTestHost host;
    for (int i = 0; i < kSettled; ++i) {
      host.Files.emplace_back(QStringLiteral("settled%1").arg(i));
      host.Files.back().Digest = u"kept"_qs;
    }
    for (int i = 0; i < kRows; ++i) host.Files.emplace_back(dir.PathOf(QStringLiteral("f%1").arg(i)));
    host.Files.emplace_back(dir.PathOf(u"missing"_qs));

    host.Run(kSettled, workers);

    EXPECT_FALSE(host.OffMainThread);
    EXPECT_EQ(host.Terminated, workers);
    EXPECT_EQ(host.JobsDone(), kRows + 1);
    EXPECT_GE(host.Workers.Progress().CurrentRow.load(), kSettled);  // only rows of this run are begun
    for (int i = 0; i < kSettled; ++i) {
      EXPECT_EQ(host.Files[size_t(i)].Digest.Text(), u"kept");  // rows before the run are not touched
      EXPECT_EQ(host.Files[size_t(i)].DupGroup, 0);
    }
    for (int i = kSettled; i < kSettled + kRows; ++i) {
      const TFileEntry& row = host.Files[size_t(i)];
      EXPECT_EQ(row.Digest.Text(), expected[row.Path]) << row.Path.toStdString();
    }
    EXPECT_EQ(host.Files.back().State, fsError);
  }
}

TEST(Worker, TheReadAheadLeavesEveryDigestAsItWas) {
  // Sizes around the read block and the read-ahead's per-file share, empty files, a missing
  // file and a folder, with one worker and with several.
  test::TTempFolder dir;
  QStringList paths;
  const size_t sizes[] = {0, 1, 4095, kReadBlockSize - 1, kReadBlockSize, kReadBlockSize + 1, (size_t(9) << 20) + 7};
  for (size_t i = 0; i < std::size(sizes); ++i)
    paths << dir.Write(QStringLiteral("big%1").arg(i), test::RandomBytes(sizes[i], i));
  for (int i = 0; i < 200; ++i) paths << dir.Write(QStringLiteral("small/%1").arg(i), test::RandomBytes(size_t(i * 37), 100 + i));
  paths << dir.PathOf(u"missing"_qs) << dir.PathOf(u"small"_qs);
  for (int workers : {1, 2}) {
    SCOPED_TRACE(workers);
    QStringList digests[2];
    for (int depth : {0, 16}) {
      TTestHost host;
      host.Depth = depth;
      for (const QString& path : paths) host.Files.emplace_back(path);
      host.Run(0, workers, alSha256);
      for (const TFileEntry& row : host.Files) digests[depth > 0] << row.Digest.Text() + QString::number(row.State);
    }
    EXPECT_EQ(digests[0], digests[1]);
    EXPECT_EQ(digests[0].size(), paths.size());
  }
}

// Rows appended while the workers run, as a folder walk appends them: published in batches,
// past the storage the run started with, so the rows move while the workers wait.
TEST(Worker, RowsAddedWhileTheWorkersRunAreEachHashedOnce) {
  test::TTempFolder dir;
  constexpr int kFiles = 300, kMissing = 9700;
  constexpr size_t kRoom = 1000;  // the storage grows four times
  QStringList files;
  QStringList expected;
  for (int i = 0; i < kFiles; ++i) {
    const std::vector<uint8_t> data = test::RandomBytes(size_t(i * 13), uint64_t(i));
    files << dir.Write(QStringLiteral("f%1").arg(i), data);
    expected << QStringLiteral("%1").arg(crc32_z(0, data.data(), data.size()), 8, 16, QChar(u'0')).toUpper();
  }
  for (int workers : {1, 2}) {
    for (int depth : {0, 4}) {
      SCOPED_TRACE(testing::Message() << workers << " workers, read-ahead " << depth);
      TTestHost host;
      host.Depth = depth;
      host.Files.emplace_back(u"/settled"_qs);
      host.Workers.StartWhileAdding({{alCrc32, enHex}}, workers, 1, kRoom);
      for (int i = 0; i < kFiles + kMissing; ++i) {
        if (host.Files.size() == host.Files.capacity()) host.Workers.GrowRows();
        // Every 30th row is a file, the rest are missing: the rows move while files are read.
        host.Files.emplace_back(i % 30 == 0 && i / 30 < kFiles ? files[i / 30] : dir.PathOf(QStringLiteral("missing%1").arg(i)));
        if (i % 97 == 0) host.Workers.PublishRows();
      }
      host.Workers.EndRows();
      host.Loop.exec();

      EXPECT_EQ(host.Terminated, workers);
      EXPECT_EQ(host.JobsDone(), kFiles + kMissing);
      EXPECT_TRUE(host.Files[0].Name().isEmpty());  // the settled row is not touched
      int hashed = 0;
      for (size_t i = 1; i < host.Files.size(); ++i) {
        const TFileEntry& row = host.Files[i];
        const qsizetype file = files.indexOf(row.Path);
        if (file < 0) {
          EXPECT_EQ(row.State, fsError) << row.Path.toStdString();
          continue;
        }
        EXPECT_EQ(row.Digest.Text(), expected[file]) << row.Path.toStdString();
        ++hashed;
      }
      EXPECT_EQ(hashed, kFiles);
    }
  }
}

// A host that keeps no row once it is finished, as velk-cli: each row it is handed is
// finished, and the rows in memory never pass the room made at the start.
class TRetiringHost : public TTestHost {
 public:
  std::vector<std::pair<QString, QString>> Retired;  // path and digest, in row order
  size_t MostRows = 0;
  void RowsRetiring() override {
    MostRows = std::max(MostRows, Files.size());
    for (size_t i = 1; i < Files.size(); ++i) {
      EXPECT_FALSE(Files[i].Digest.IsEmpty()) << Files[i].Path.toStdString();  // a digest or an error
      Retired.emplace_back(Files[i].Path, Files[i].Digest.Text());
    }
  }
};

TEST(Worker, RecycledRowsAreEachHashedOnceWithinTheRoom) {
  test::TTempFolder dir;
  constexpr int kFiles = 60, kRows = 2000;
  constexpr size_t kRoom = 96;  // new rows a batch, beside the settled one
  QStringList files, expected;
  for (int i = 0; i < kFiles; ++i) {
    const std::vector<uint8_t> data = test::RandomBytes(size_t(i * 997), uint64_t(i));
    files << dir.Write(QStringLiteral("f%1").arg(i), data);
    expected << QStringLiteral("%1").arg(crc32_z(0, data.data(), data.size()), 8, 16, QChar(u'0')).toUpper();
  }
  for (int workers : {1, 2, 5}) {
    for (int depth : {0, 4}) {
      SCOPED_TRACE(testing::Message() << workers << " workers, read-ahead " << depth);
      TRetiringHost host;
      host.Depth = depth;
      host.Files.emplace_back(u"/settled"_qs);
      host.Workers.StartWhileAdding({{alCrc32, enHex}}, workers, 1, kRoom);
      QStringList added;
      for (int i = 0; i < kRows; ++i) {
        if (host.Files.size() == host.Files.capacity()) host.Workers.RecycleRows();
        // The same files again and again, among rows that cannot be read.
        added << (i % 3 != 2 ? files[i % kFiles] : dir.PathOf(QStringLiteral("missing%1").arg(i)));
        host.Files.emplace_back(added.back());
        if (i % 41 == 0) host.Workers.PublishRows();
      }
      host.Workers.EndRows();
      host.Loop.exec();
      host.RowsRetiring();  // the last batch, as the host hands it on after the run

      EXPECT_EQ(host.Terminated, workers);
      EXPECT_EQ(host.JobsDone(), kRows);
      EXPECT_EQ(host.MostRows, 1 + kRoom);
      EXPECT_TRUE(host.Files[0].Name().isEmpty());  // the settled row is kept and not touched
      ASSERT_EQ(host.Retired.size(), size_t(kRows));
      for (int i = 0; i < kRows; ++i) {
        const auto& [path, digest] = host.Retired[size_t(i)];
        ASSERT_EQ(path, added[i]);
        const qsizetype file = files.indexOf(path);
        if (file >= 0) {
          EXPECT_EQ(digest, expected[file]) << i;
        }
      }
    }
  }
}

// A recycle drops the row begun last with the others: until a worker begins one of the next
// rows, no file is named, rather than a row that is gone.
TEST(Worker, AfterARecycleTheFileNamedIsOneOfTheRowsThere) {
  test::TTempFolder dir;
  TRetiringHost host;
  host.Files.emplace_back(u"/settled"_qs);
  host.Workers.StartWhileAdding({{alCrc32, enHex}}, 1, 1, 4);
  for (int i = 0; i < 4; ++i)
    host.Files.emplace_back(dir.Write(QStringLiteral("old%1").arg(i), test::RandomBytes(100, uint64_t(i))));
  host.Workers.RecycleRows();
  EXPECT_TRUE(host.Workers.CurrentFile().Path.isEmpty());
  host.Files.emplace_back(dir.Write(u"new"_qs, test::RandomBytes(100, 9)));
  host.Workers.EndRows();
  host.Loop.exec();
  EXPECT_EQ(host.Workers.CurrentFile().Path, host.Files[1].Path);
}

// A host whose row `StopAt` is stopped while it is read, as the user's Stop does to a long file.
class TStoppingHost : public TTestHost {
 public:
  int32_t StopAt = -1;
  bool HashClaimedRow(int32_t index, TFileEntry& row, const TWorkerParams& params, TWorkArea& area,
                      const QLocale& locale, const std::atomic<bool>* stop) override {
    if (index != StopAt) return TTestHost::HashClaimedRow(index, row, params, area, locale, stop);
    Workers.Stop();
    return false;
  }
};

// The run marks what its stop left: the row half read and the rows never claimed are not
// computed; the rows finished and those settled before the run keep what they had.
TEST(Worker, AStoppedRunMarksTheRowsItLeftNotComputed) {
  test::TTempFolder dir;
  TStoppingHost host;
  host.Depth = 0;
  host.Files.emplace_back(u"/settled"_qs);
  for (int i = 0; i < 5; ++i)
    host.Files.emplace_back(dir.Write(QStringLiteral("f%1").arg(i), test::RandomBytes(64, uint64_t(i))));
  host.StopAt = 3;
  host.Run(1, 1);
  host.Workers.MarkStoppedRows();
  EXPECT_TRUE(host.Files[0].Digest.IsEmpty());
  for (size_t i = 1; i < host.Files.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(IsNotComputed(host.Files[i]), i >= 3);
    EXPECT_EQ(host.Files[i].State == fsError, i >= 3);
  }
  EXPECT_EQ(host.Files[4].Name(), u"f3"_qs);  // named as a worker names its row
}

TEST(Worker, StoppingWhileRowsAreAddedEndsTheRun) {
  // The workers leave without finishing the published rows: the storage may still grow, and
  // the run ends once the adding does.
  TTestHost host;
  host.Workers.StartWhileAdding({{alCrc32, enHex}}, 2, 0, 100);
  host.Workers.Stop();
  for (int i = 0; i < 1000; ++i) {
    if (host.Files.size() == host.Files.capacity()) host.Workers.GrowRows();
    host.Files.emplace_back(QStringLiteral("/nonexistent/%1").arg(i));
  }
  host.Workers.EndRows();
  host.Loop.exec();
  EXPECT_EQ(host.Terminated, 1);  // no worker is started once the run stops
  EXPECT_LT(host.JobsDone(), int(host.Files.size()));
}

// Once read, a file is still named as the one begun last, but shows no share read: only a file
// still being read does.
TEST(Worker, AFileReadToItsEndShowsNoShare) {
  test::TTempFolder dir;
  constexpr size_t kBytes = (size_t(9) << 20) + 1;  // several blocks
  TTestHost host;
  host.Files.emplace_back(dir.Write(u"big"_qs, test::CyclePattern(kBytes)));
  EXPECT_TRUE(host.Workers.CurrentFile().Path.isEmpty());
  host.Run(0, 1);
  const TCurrentFile current = host.Workers.CurrentFile();
  EXPECT_EQ(current.Path, host.Files[0].Path);
  EXPECT_EQ(current.Bytes, 0);
  EXPECT_EQ(current.Size, -1);
}

// The status bar's file is the one read longest of those being read: a small file finished long
// ago never stands for a large one still being read.
TEST(Worker, TheFileReadLongestIsShown) {
  const TFileProgressLook looks[] = {
      {-1, 10, 10, 100},       // finished first, its slot idle
      {7, 500, 3000, 200},     // the large file, begun before the next
      {9, 5, 20, 900},         // a small one begun since
  };
  const TFileProgressLook longest = ReadLongest(looks, 3);
  EXPECT_EQ(longest.Row, 7);
  EXPECT_EQ(longest.Bytes, 500);
  EXPECT_EQ(ReadLongest(looks, 1).Row, -1);  // none being read
}

// A run of one large BLAKE3 file: its worker borrows the thread of the worker the run never
// started, and the digest and the progress are those of one thread.
TEST(Worker, ALargeBlake3FileSharedWithIdleThreadsHasTheOneThreadDigest) {
  test::TTempFolder dir;
  const std::vector<uint8_t> contents = test::CyclePattern(size_t(kSharedHashBytes) + 4097);
  TTestHost host;
  host.Files.emplace_back(dir.Write(u"big"_qs, contents));
  host.Run(0, 2, alBlake3);
  TBlake3Context oneThread;
  oneThread.Init();
  oneThread.Update(contents.data(), contents.size());
  uint8_t digest[TBlake3Context::OutputBytes];
  oneThread.Final(digest);
  EXPECT_EQ(host.Files[0].Digest.Text(), QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex().toUpper());
  EXPECT_EQ(host.Files[0].Size, int64_t(contents.size()));
  EXPECT_GE(host.Workers.HelpersLent(), 1);  // the file was shared; a recalled helper may be lent again
}

// A host whose workers read at the pace of a clock that, at its ninth reading, notes the bytes
// the run shows read, as a progress line drawn while the file is read would: each step "lasts"
// a second, so the file is read in slow pieces and the look falls well inside it.
class TLookingHost : public TTestHost {
 public:
  class TLookingClock final : public TPaceClock {
   public:
    explicit TLookingClock(const TWorkerRun& run) : Run(run) {}
    std::chrono::steady_clock::time_point Now() const override {
      const int call = ++Calls;
      if (call == 9) Seen = Run.BytesRead();
      return std::chrono::steady_clock::time_point{} + std::chrono::seconds(call);
    }
    mutable std::atomic<int64_t> Seen{-1};

   private:
    const TWorkerRun& Run;
    mutable std::atomic<int> Calls{0};
  };
  TLookingClock Clock{Workers};
  bool HashClaimedRow(int32_t index, TFileEntry& row, const TWorkerParams& params, TWorkArea& area,
                      const QLocale& locale, const std::atomic<bool>* stop) override {
    area.Pacing.Clock = &Clock;
    return TTestHost::HashClaimedRow(index, row, params, area, locale, stop);
  }
};

// The bytes a run shows read move while a large file is shared, though the threads hash its
// mapped pages without a read call; at the end they are the file's, counted once.
TEST(Worker, ASharedFileShowsItsBytesWhileItIsRead) {
  test::TTempFolder dir;
  const int64_t size = int64_t(64) << 20;
  const QString path = dir.Write(u"big"_qs, test::CyclePattern(size_t(size)));
  for (const TAlgorithm algorithm : {alBlake3, alBlake2bp, alBlake2sp}) {
    SCOPED_TRACE(int(algorithm));
    TLookingHost host;
    host.Files.emplace_back(path);
    host.Run(0, 2, algorithm);  // the worker not started lends its thread
    ASSERT_EQ(host.Files[0].Size, size);
    EXPECT_GE(host.Workers.HelpersLent(), 1);
    EXPECT_GT(host.Clock.Seen.load(), 0);
    EXPECT_LT(host.Clock.Seen.load(), size);
    EXPECT_EQ(host.Workers.BytesRead(), size);
  }
}

// A run the system refused a worker lends no thread to the large file: the refused worker's
// thread is not there, and the system would refuse a helper too.
TEST(Worker, ALargeFileBorrowsNoThreadTheSystemRefused) {
  test::TTempFolder dir;
  const std::vector<uint8_t> contents = test::CyclePattern(size_t(kSharedHashBytes) + 4097);
  TTestHost host;
  host.Depth = 0;
  host.Files.emplace_back(dir.Write(u"big"_qs, contents));
  host.Files.emplace_back(dir.Write(u"small"_qs, QByteArray("s")));  // so the run asks for two workers
  test::TStarts starts;
  host.Workers.StartThreadsWith(test::StarterAllowing(1, starts));
  host.Run(0, 2, alBlake3);
  EXPECT_EQ(starts.Refused, 1);
  EXPECT_EQ(host.Workers.HelpersLent(), 0);
  EXPECT_NE(host.Files[0].State, fsError);
  EXPECT_NE(host.Files[1].State, fsError);
}

// The same for the trees of BLAKE2: the leaves are shared between the worker and the thread.
TEST(Worker, ALargeBlake2TreeFileSharedWithIdleThreadsHasTheOneThreadDigest) {
  test::TTempFolder dir;
  const std::vector<uint8_t> contents = test::CyclePattern(size_t(kSharedHashBytes) + 4097);
  const QString path = dir.Write(u"big"_qs, contents);
  TBlake2bpContext bp;
  TBlake2spContext sp;
  uint8_t bpDigest[TBlake2bpContext::OutputBytes], spDigest[TBlake2spContext::OutputBytes];
  bp.Init();
  bp.Update(contents.data(), contents.size());
  bp.Final(bpDigest);
  sp.Init();
  sp.Update(contents.data(), contents.size());
  sp.Final(spDigest);
  const struct {
    TAlgorithm Algorithm;
    QByteArray Digest;
  } cases[] = {{alBlake2bp, QByteArray(reinterpret_cast<const char*>(bpDigest), sizeof bpDigest)},
               {alBlake2sp, QByteArray(reinterpret_cast<const char*>(spDigest), sizeof spDigest)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Algorithm));
    TTestHost host;
    host.Files.emplace_back(path);
    host.Run(0, 2, c.Algorithm);
    EXPECT_EQ(host.Files[0].Digest.Text(), c.Digest.toHex().toUpper());
    EXPECT_EQ(host.Files[0].Size, int64_t(contents.size()));
    EXPECT_GE(host.Workers.HelpersLent(), 1);
  }
}

TEST(Worker, ARunWithoutNewRowsEndsAtOnce) {
  TTestHost host;
  host.Files.emplace_back(u"/settled"_qs);
  host.Run(1, 4);
  EXPECT_EQ(host.Terminated, 1);
  EXPECT_EQ(host.JobsDone(), 0);
  EXPECT_EQ(host.Workers.Progress().CurrentRow.load(), -1);
  EXPECT_TRUE(host.Files[0].Name().isEmpty());
}

TEST(Worker, ClosingDuringARunEndsEveryWorker) {
  // Large sparse files keep the workers reading; the host does not serve their calls until it
  // drains, as a window does when it closes.
  test::TTempFolder dir;
  TTestHost host;
  for (int i = 0; i < 6; ++i) {
    const QString path = dir.PathOf(QStringLiteral("sparse%1").arg(i));
    FILE* f = fopen(NativeFromPath(path).constData(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(ftruncate(fileno(f), off_t{1} << 31), 0);
    fclose(f);
    host.Files.emplace_back(path);
  }
  host.Workers.Start({{alCrc32, enHex}}, 3, 0);
  QThread::msleep(50);
  host.Workers.Stop();
  host.Workers.Drain();
  EXPECT_EQ(host.Workers.WorkersRunning(), 0);
  EXPECT_EQ(host.Terminated, 3);
  EXPECT_LT(host.JobsDone(), 6);
}

// The libraries that pick their processor path on first use: several workers begin with
// them at once. Under the thread sanitizer (scripts/test --tsan) a set-up left to the workers
// is reported as a race; everywhere the workers agree on every digest.
TEST(Worker, LibrariesSetUpOnFirstUseGiveEveryWorkerTheSameDigest) {
  test::TTempFolder dir;
  QStringList paths;
  // Large enough that every worker is still hashing when the last one begins.
  const std::vector<uint8_t> contents = test::CyclePattern(size_t(1) << 20);
  for (int i = 0; i < 16; ++i) paths << dir.Write(QStringLiteral("f%1").arg(i), contents);
  for (const TAlgorithm algorithm : {alBlake3, alBlake2b512, alBlake2s256, alBlake2bp, alBlake2sp}) {
    SCOPED_TRACE(algorithm);
    TTestHost host;
    for (const QString& path : paths) host.Files.emplace_back(path);
    host.Run(0, 4, algorithm);
    EXPECT_EQ(host.Terminated, 4);
    for (const TFileEntry& row : host.Files) {
      EXPECT_EQ(row.State, fsNone) << row.Digest.Text().toStdString();
      EXPECT_EQ(row.Digest.Text(), host.Files[0].Digest.Text());
    }
  }
}

TEST(Worker, ARunStartsNoMoreWorkersThanItHasRows) {
  struct TCase {
    const char* Name;
    bool WhileAdding;
    int Rows;
    int Workers;
    int Started;
  };
  const TCase cases[] = {
      {"rows there, fewer than workers", false, 3, 64, 3},
      {"rows there, more than workers", false, 10, 4, 4},
      {"no rows: one worker tells the host the run is over", false, 0, 8, 1},
      {"a walk that finds fewer rows than workers", true, 2, 64, 2},
      {"a walk that finds nothing", true, 0, 64, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestHost host;
    if (c.WhileAdding) {
      host.Workers.StartWhileAdding({{alCrc32, enHex}}, c.Workers, 0, 16);
      for (int i = 0; i < c.Rows; ++i) host.Files.emplace_back(QStringLiteral("/nonexistent/%1").arg(i));
      host.Workers.PublishRows();
      host.Workers.EndRows();
      host.Loop.exec();
    } else {
      for (int i = 0; i < c.Rows; ++i) host.Files.emplace_back(QStringLiteral("/nonexistent/%1").arg(i));
      host.Run(0, c.Workers);
    }
    EXPECT_EQ(host.Terminated, c.Started);
    EXPECT_EQ(host.JobsDone(), c.Rows);
  }
}

long VoluntarySwitches(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_nvcsw;
}

// Starts a run's threads as the system does, noting each one's id, so a test counts the
// switches of the run's threads and not those of the rest of the process.
class TThreadIds {
 public:
  TThreadStarter Starter() {
    return [this](std::function<void()> body) {
      return std::thread([this, body = std::move(body)] {
        {
          const std::lock_guard<std::mutex> lock(Lock);
          Ids.push_back(gettid());
        }
        body();
      });
    };
  }
  // The voluntary switches of the noted threads still running.
  long Switches() {
    const std::lock_guard<std::mutex> lock(Lock);
    long switches = 0;
    for (const pid_t id : Ids) {
      std::ifstream status("/proc/self/task/" + std::to_string(id) + "/status");
      std::string line;
      while (std::getline(status, line))
        if (line.starts_with("voluntary_ctxt_switches:")) switches += std::stol(line.substr(24));
    }
    return switches;
  }

 private:
  std::mutex Lock;
  std::vector<pid_t> Ids;
};

// A waiting thread that polled would switch hundreds of times while a walker lists a slow
// folder or a worker reads a large file; one that sleeps until it is signalled switches a few.
constexpr long kFewSwitches = 100;
// How long the test looks at the waiting threads: a poll every few milliseconds shows.
constexpr unsigned long kLookMs = 200;

TEST(Worker, WorkersAndTheReadAheadWaitingForAWalkSleep) {
  test::TTempFolder dir;
  TTestHost host;
  host.Depth = 4;  // the read-ahead reads the rows and then waits for more beside the workers
  TThreadIds run;
  host.Workers.StartThreadsWith(run.Starter());
  host.Workers.StartWhileAdding({{alCrc32, enHex}}, 8, 0, 100);
  for (int i = 0; i < 8; ++i) host.Files.emplace_back(dir.Write(QStringLiteral("f%1").arg(i), QByteArray(100, 'x')));
  host.Workers.PublishRows();
  host.Finished.WaitFor(8);

  // The walker lists a slow folder.
  const long before = run.Switches();
  QThread::msleep(kLookMs);
  const long during = run.Switches() - before;

  host.Files.emplace_back(dir.Write(u"last"_qs, QByteArray(100, 'x')));
  host.Workers.EndRows();
  host.Loop.exec();
  EXPECT_LT(during, kFewSwitches);
  EXPECT_EQ(host.Terminated, 8);
  EXPECT_EQ(host.JobsDone(), 9);
}

// A host whose rows stay held until the test releases them, as a large file holds a worker.
class THoldingHost : public TTestHost {
 public:
  std::promise<void> Release;
  std::shared_future<void> Released = Release.get_future().share();
  int32_t HeldRow = -1;  // the one row held; -1 holds every row
  TSignalledCount Holding;  // rows held now or before
  bool HashClaimedRow(int32_t index, TFileEntry& row, const TWorkerParams& params, TWorkArea& area,
                      const QLocale& locale, const std::atomic<bool>* stop) override {
    if (HeldRow < 0 || index == HeldRow) {
      Holding.Add();
      Released.wait();
    }
    return TTestHost::HashClaimedRow(index, row, params, area, locale, stop);
  }
};

TEST(Worker, TheWalkerWaitingForHeldRowsSleeps) {
  test::TTempFolder dir;
  THoldingHost host;
  host.Depth = 2;  // the read-ahead waits beside the walker
  TThreadIds run;
  host.Workers.StartThreadsWith(run.Starter());
  host.Workers.StartWhileAdding({{alCrc32, enHex}}, 2, 0, 4);
  while (host.Files.size() < host.Files.capacity())
    host.Files.emplace_back(dir.Write(QStringLiteral("f%1").arg(host.Files.size()), QByteArray(100, 'x')));
  host.Workers.PublishRows();
  long runDuring = -1;
  std::thread release([&] {
    host.Holding.WaitFor(2);  // both workers hold a row: the walker waits for them
    const long before = run.Switches();
    QThread::msleep(kLookMs);
    runDuring = run.Switches() - before;
    host.Release.set_value();
  });

  const long before = VoluntarySwitches(RUSAGE_THREAD);
  host.Workers.GrowRows();  // waits until the workers have finished every row
  const long during = VoluntarySwitches(RUSAGE_THREAD) - before;
  const int doneWhenGrown = host.JobsDone();

  release.join();
  host.Workers.EndRows();
  host.Loop.exec();
  EXPECT_LT(during, kFewSwitches);
  EXPECT_LT(runDuring, kFewSwitches);
  EXPECT_EQ(doneWhenGrown, int(host.Files.size()));
  EXPECT_GT(host.Files.capacity(), host.Files.size());
}

// A closing program serves the workers' ends until the last: it sleeps until one is queued.
TEST(Worker, DrainingARunSleepsUntilItsLastWorkerEnds) {
  test::TTempFolder dir;
  THoldingHost host;
  host.Depth = 0;
  for (int i = 0; i < 2; ++i) host.Files.emplace_back(dir.Write(QStringLiteral("f%1").arg(i), QByteArray(100, 'x')));
  host.Workers.Start({{alCrc32, enHex}}, 2, 0);
  std::thread release([&] {
    host.Holding.WaitFor(2);
    QThread::msleep(kLookMs);
    host.Release.set_value();
  });
  const long before = VoluntarySwitches(RUSAGE_THREAD);
  host.Workers.Drain();
  const long during = VoluntarySwitches(RUSAGE_THREAD) - before;
  release.join();
  EXPECT_LT(during, kFewSwitches);
  EXPECT_EQ(host.Workers.WorkersRunning(), 0);
  EXPECT_EQ(host.Terminated, 2);
  EXPECT_EQ(host.JobsDone(), 2);
}

// A worker between its look at the count and its claim does not rest: were the rows recycled
// then, the counts would restart under it, and it could claim a row still being written.
TEST(Worker, TheWalkerWaitsUntilEveryWorkerRests) {
  TRowFeed feed;
  feed.SetThreads(1);
  feed.Open(0);
  feed.WorkersStarted(1);  // its thread has yet to reach its claim
  const std::atomic<int32_t> finished{0};
  std::atomic<bool> waited{false};
  std::thread walker([&] {
    feed.WaitUntilIdle(finished, 0);  // no row published: none to finish
    waited = true;
  });
  EXPECT_TRUE(feed.WaitUntilWalkerSleeps());
  EXPECT_FALSE(waited);

  const std::atomic<bool> stop{false};
  int32_t index = -1;
  std::thread worker([&] { EXPECT_FALSE(feed.Claim(stop, index)); });  // rests: nothing to claim
  walker.join();
  EXPECT_TRUE(waited);
  feed.Close(0);
  worker.join();
}

// A tree of `files` files in nested folders, and the rows a walk on the calling thread makes
// of it: the order rows added on their own thread must keep.
struct TTree {
  test::TTempFolder Dir;
  QString Root = Dir.MakeFolder(u"tree"_qs);
  QStringList Folders;
  explicit TTree(int files) {
    for (int i = 0; i < files; ++i)
      Dir.Write(QStringLiteral("tree/d%1/e%2/f%3").arg(i % 3).arg(i % 2).arg(i), QByteArray::number(i));
  }
  QStringList WalkedHere(const QString& settled) {
    TFileList rows{TFileEntry{settled}};
    TPathAdder adder(rows, 1);
    adder.OnFolder = [this](const QString& folder) { Folders << folder; };
    adder.AddPath(Root);
    QStringList paths;
    for (const TFileEntry& row : rows) paths << row.Path;
    return paths;
  }
};

QStringList PathsOf(const TFileList& rows) {
  QStringList paths;
  for (const TFileEntry& row : rows) paths << row.Path;
  return paths;
}

TEST(Worker, PathsAddedOnTheirOwnThreadLeaveTheStartingThreadServing) {
  TTree tree(40);
  const QString settled = tree.Dir.PathOf(u"tree/d1/e1/f1"_qs);
  const QStringList expected = tree.WalkedHere(settled);
  THoldingHost host;
  host.Depth = 0;
  host.Files.emplace_back(settled);
  TPathsAdded added;
  int addedCalls = 0, terminatedBeforeAdded = -1;
  bool servedWhileAdding = false;
  // Room for 4 rows: the walk waits for the held rows before the storage grows, so the timer
  // runs while it is still adding.
  host.Workers.StartAddingPaths({{alCrc32, enHex}}, 2, 1, {tree.Root}, [&](TPathsAdded a) {
        ++addedCalls;
        terminatedBeforeAdded = host.Terminated;
        added = std::move(a);
      }, 4);
  QTimer::singleShot(0, [&] {
    servedWhileAdding = host.Workers.Adding();
    host.Release.set_value();
  });
  host.Loop.exec();

  EXPECT_TRUE(servedWhileAdding);
  EXPECT_FALSE(host.Workers.Adding());
  EXPECT_EQ(host.Workers.WorkersRunning(), 0);
  EXPECT_EQ(PathsOf(host.Files), expected);  // the settled file is not added twice
  EXPECT_EQ(added.Folders, tree.Folders);
  EXPECT_FALSE(added.Error);
  EXPECT_EQ(addedCalls, 1);
  EXPECT_LT(terminatedBeforeAdded, host.Terminated);  // heard before the run's end
  EXPECT_EQ(host.JobsDone(), int(expected.size()) - 1);
  for (size_t i = 1; i < host.Files.size(); ++i) EXPECT_EQ(host.Files[i].State, fsNone) << host.Files[i].Digest.Text().toStdString();
}

TEST(Worker, StopEndsAWalkOnItsOwnThreadKeepingTheRowsFound) {
  TTree tree(60);
  const QStringList all = tree.WalkedHere(u"/settled"_qs);
  THoldingHost host;
  host.Depth = 0;
  int addedCalls = 0;
  host.Workers.StartAddingPaths({{alCrc32, enHex}}, 2, 0, {tree.Root}, [&](const TPathsAdded&) { ++addedCalls; }, 4);
  // The walk has filled the room and waits for the held rows.
  host.Holding.WaitFor(2);
  EXPECT_TRUE(host.Workers.WaitUntilWalkerSleeps());
  EXPECT_EQ(host.Workers.JobsFound(), 4);
  host.Workers.Stop();
  host.Release.set_value();
  AwaitEnd(host);

  EXPECT_EQ(addedCalls, 1);
  EXPECT_EQ(host.Workers.WorkersRunning(), 0);
  const QStringList found = PathsOf(host.Files);
  ASSERT_FALSE(found.isEmpty());
  EXPECT_LT(found.size(), all.size() - 1);
  EXPECT_EQ(found, all.mid(1, found.size()));  // the first rows of the walk, each once
}

TEST(Worker, StopWhileAWalkWaitsForOneHeldRowEndsTheRun) {
  // One worker holds a row, the other sleeps for want of rows, and the walk waits for the held
  // row before the storage grows: the stop must wake the sleeper, or the walk waits for ever.
  TTree tree(40);
  THoldingHost host;
  host.Depth = 0;
  host.HeldRow = 0;
  int addedCalls = 0;
  host.Workers.StartAddingPaths({{alCrc32, enHex}}, 2, 0, {tree.Root}, [&](const TPathsAdded&) { ++addedCalls; }, 4);
  host.Finished.WaitFor(3);               // the rest of the room is finished
  host.Workers.WaitUntilWorkersSleep(1);  // and its worker has gone to sleep
  EXPECT_TRUE(host.Workers.WaitUntilWalkerSleeps());
  host.Workers.Stop();
  host.Release.set_value();
  AwaitEnd(host);
  EXPECT_EQ(addedCalls, 1);
  EXPECT_EQ(host.Workers.WorkersRunning(), 0);
  EXPECT_LT(host.Files.size(), 40u);
}

QString Crc32Of(const QByteArray& data) {
  return QStringLiteral("%1").arg(crc32_z(0, reinterpret_cast<const uint8_t*>(data.data()), size_t(data.size())), 8, 16,
                                  QChar(u'0')).toUpper();
}

// The run goes on with the workers the system starts, whether it refuses a thread or the
// memory of a worker; with none, it stops with its rows untouched for the host to mark, and the
// host hears of its end all the same. After one refusal no more starts are tried.
TEST(Worker, ARunGoesOnWithTheWorkersTheSystemStarts) {
  test::TTempFolder dir;
  TFileList rows;
  QStringList expected;
  for (int i = 0; i < 40; ++i) {
    const QByteArray data = QByteArray::number(i).repeated(i + 1);
    rows.emplace_back(dir.Write(QStringLiteral("f%1").arg(i), data));
    expected << Crc32Of(data);
  }
  struct TCase {
    int Allowed;
    test::TRefusal Refusal;
  };
  for (const TCase c : {TCase{3, test::TRefusal::Thread}, TCase{1, test::TRefusal::Memory},
                        TCase{0, test::TRefusal::Thread}, TCase{0, test::TRefusal::Memory}}) {
    SCOPED_TRACE(testing::Message() << c.Allowed << " allowed, refused for " << int(c.Refusal));
    TTestHost host;
    host.Depth = 0;
    host.Files = rows;
    test::TStarts starts;
    host.Workers.StartThreadsWith(test::StarterAllowing(c.Allowed, starts, c.Refusal));
    host.Workers.Start({{alCrc32, enHex}}, 8, 0);
    AwaitEnd(host);

    EXPECT_EQ(starts.Refused, 1);
    EXPECT_EQ(host.Workers.NoThread(), c.Allowed == 0);
    EXPECT_EQ(host.Workers.Stopped(), c.Allowed == 0);
    EXPECT_EQ(host.Terminated, std::max(c.Allowed, 1));
    EXPECT_EQ(host.Workers.WorkersRunning(), 0);
    EXPECT_EQ(host.JobsDone(), c.Allowed > 0 ? 40 : 0);
    EXPECT_EQ(host.Workers.NextRow(), c.Allowed > 0 ? 40 : 0);  // the host marks the rows from here
    for (int i = 0; i < 40; ++i)
      EXPECT_EQ(host.Files[size_t(i)].Digest.Text(), c.Allowed > 0 ? expected[i] : QString()) << i;
  }
}

// The same where the system refuses the read-ahead stage's threads after its first: the
// stage goes on with one, and the workers are started.
TEST(Worker, ARunGoesOnWhenTheReadAheadIsRefused) {
  test::TTempFolder dir;
  TTestHost host;
  host.Depth = 4;
  for (int i = 0; i < 20; ++i) host.Files.emplace_back(dir.Write(QStringLiteral("f%1").arg(i), QByteArray::number(i)));
  test::TStarts starts;
  // The workers' threads are started first, then the stage's: its second is refused, and
  // nothing after it.
  host.Workers.StartThreadsWith(test::RefusingStarter([](int start) { return start == 3; }, starts));
  host.Workers.Start({{alCrc32, enHex}}, 2, 0);
  AwaitEnd(host);
  EXPECT_EQ(starts.Refused, 1);
  EXPECT_EQ(host.Terminated, 2);
  EXPECT_FALSE(host.Workers.NoThread());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(host.Files[size_t(i)].Digest.Text(), Crc32Of(QByteArray::number(i))) << i;
}

// Where the system has no memory for a worker's read buffer (a process whose address space
// has no room for it), the run ends without workers instead of ending the program. In a child
// process, which the limit ends with.
TEST(Worker, AWorkerTheSystemHasNoMemoryForIsGivenBack) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's allocator ends the process where memory is short, rather than report it";
#endif
  test::TTempFolder dir;
  const QString path = dir.Write(u"f"_qs, QByteArray("123456789"));
  // A fresh process: a forked one would reuse the stacks of threads that ended before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TTestHost host;
        host.Depth = 0;
        host.Files.emplace_back(path);
        test::LimitAddressSpaceToCurrentUse();
        host.Workers.Start({{alCrc32, enHex}}, 4, 0);
        host.Loop.exec();
        std::_Exit(host.Workers.NoThread() && host.Terminated == 1 && host.JobsDone() == 0 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// A walk on its own thread, where the system refuses some of the threads. Start 0 is the
// first worker's, start 1 the walk's, and later ones more workers'.
TEST(Worker, AWalkGoesOnOrEndsAsTheSystemStartsItsThreads) {
  TTree tree(30);
  struct TCase {
    const char* Refused;
    std::function<bool(int)> Refuse;
    bool WalkRuns, WorkerRuns;
  };
  const TCase cases[] = {
      {"more workers", [](int start) { return start >= 2; }, true, true},
      {"the walk", [](int start) { return start == 1; }, false, true},
      {"every worker", [](int start) { return start != 1; }, true, false},
      {"every thread", [](int) { return true; }, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Refused);
    TTestHost host;
    host.Depth = 0;
    host.Files.emplace_back(u"/settled"_qs);
    test::TStarts starts;
    host.Workers.StartThreadsWith(test::RefusingStarter(c.Refuse, starts));
    std::optional<TPathsAdded> added;
    host.Workers.StartAddingPaths({{alCrc32, enHex}}, 8, 1, {tree.Root}, [&](TPathsAdded a) { added = std::move(a); });
    AwaitEnd(host);

    ASSERT_TRUE(added);
    EXPECT_FALSE(added->Error);
    EXPECT_EQ(added->NoThread, !c.WalkRuns);  // the host shows that nothing could be added
    EXPECT_EQ(host.Workers.NoThread(), !c.WorkerRuns);
    EXPECT_FALSE(host.Workers.Adding());
    EXPECT_EQ(host.Workers.WorkersRunning(), 0);
    if (!c.WalkRuns) {
      EXPECT_EQ(host.Files.size(), 1u);
    }
    if (c.WalkRuns && c.WorkerRuns) {
      // Every row the walk found is hashed by the one worker the system started.
      EXPECT_EQ(host.Files.size(), 31u);
      EXPECT_EQ(host.JobsDone(), 30);
      for (size_t i = 1; i < host.Files.size(); ++i) {
        const QString& path = host.Files[i].Path;
        EXPECT_EQ(host.Files[i].Digest.Text(), Crc32Of(path.mid(path.lastIndexOf(u'f') + 1).toUtf8())) << i;
      }
    }
    if (!c.WorkerRuns) {
      // The walk, where it ran, stopped at its first entry: nothing was claimed.
      EXPECT_TRUE(host.Workers.Stopped());
      EXPECT_EQ(host.JobsDone(), 0);
      EXPECT_EQ(host.Workers.NextRow(), 1);
    }
  }
}

}  // namespace
}  // namespace velk

// velk-cli's run where the system starts fewer threads than it asks for, or none, in the
// test's own process. A test binary of its own, which starts no program: once a process has
// started one (QProcess), the thread sanitizer reports the rows' hand-over between its threads
// as races, every time, though no run without a program before it shows one.
#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>

#include "cli/cli_run.h"
#include "core/verdict_counts.h"
#include "support/qt_print.h"
#include "support/refusing_starter.h"
#include "support/temp_files.h"

namespace velk {
namespace {

QString Crc32Of(const QByteArray& data) {
  return QStringLiteral("%1").arg(crc32_z(0, reinterpret_cast<const uint8_t*>(data.data()), size_t(data.size())), 8, 16,
                                  QChar(u'0')).toUpper();
}

// Every row reaches OnRowDone once, in list order: hashed by the workers the system started,
// or, where it started none, not computed for that reason. Rows hashed at once and rows added
// while hashing (their room recycled every 4 rows, so undelivered rows would be dropped).
TEST(CliRefusedThreads, EveryRowIsHandedOnHashedOrNotComputed) {
  test::TTempFolder dir;
  QStringList paths, digests;
  for (int i = 0; i < 11; ++i) {
    const QByteArray data = QByteArray::number(i * 7919);
    paths << dir.Write(QStringLiteral("f%1").arg(i), data);
    digests << Crc32Of(data);
  }
  for (const bool whileAdding : {false, true}) {
    for (const int allowed : {0, 1}) {
      SCOPED_TRACE(testing::Message() << (whileAdding ? "while adding, " : "") << allowed << " allowed");
      TCliRun run(8, nullptr);
      test::TStarts starts;
      run.Hashing().StartThreadsWith(test::StarterAllowing(allowed, starts));
      QStringList handed, texts;
      run.OnRowDone = [&](const TFileEntry& row) {
        handed << row.Path;
        texts << row.Digest.Text();
      };
      const TWorkerParams params{{alCrc32, enHex}};
      if (whileAdding) {
        run.HashWhileAdding(params, [&] {
          for (const QString& path : paths) {
            run.AddRow(TFileEntry(path));
            run.PublishAdded();
          }
        }, 4);
      } else {
        for (const QString& path : paths) run.Files().emplace_back(path);
        run.Hash(params);
      }
      EXPECT_EQ(run.NoThread(), allowed == 0);
      EXPECT_EQ(handed, paths);
      EXPECT_EQ(texts, allowed > 0 ? digests : QStringList(paths.size(), kNoThreadText.toString()));
    }
  }
}

// A failure while the rows are added stops the run, which then starts no thread: not the
// read-ahead stage again for the rows after a recycled room (paths of no file, so the stage's
// depth is that of storage not known, never none), which a refusal would have made a second
// failure inside the first.
TEST(CliRefusedThreads, AFailureWhileAddingStartsNoMoreThreads) {
  TCliRun run(2, nullptr);
  test::TStarts starts;
  run.Hashing().StartThreadsWith(test::StarterAllowing(1000, starts));
  run.OnRowDone = [](const TFileEntry&) {};
  int startsAtFailure = -1;
  auto add = [&] {
    for (int i = 0; i < 6; ++i) {
      run.AddRow(TFileEntry(QStringLiteral("/nonexistent/velk/%1").arg(i)));
      if (i < 4) run.Hashing().PublishRows();
    }
    startsAtFailure = starts.Asked;
    throw std::runtime_error("the list could not be read");
  };
  EXPECT_THROW(run.HashWhileAdding({{alCrc32, enHex}}, add, 4), std::runtime_error);
  EXPECT_GT(startsAtFailure, 2);  // the workers and a stage before the room was recycled
  EXPECT_EQ(starts.Asked, startsAtFailure);
  EXPECT_EQ(run.Hashing().WorkersRunning(), 0);
}

}  // namespace
}  // namespace velk

// The window where the system refuses the threads of a run: it goes on, and says what it
// could not do.
#include <gtest/gtest.h>

#include <functional>

#include "core/verdict_counts.h"
#include "engine/thread_start.h"
#include "support/qt_print.h"
#include "support/refusing_starter.h"
#include "support/temp_files.h"
#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;
using test::WaitForRun;

// Add Files where the system refuses the walk's thread, the workers' or both. Start 0 is the
// first worker's, start 1 the walk's. A refused walk adds nothing and is reported; refused
// workers leave the files the walk added as not computed for that reason. Either way the
// window goes on, and its next add, with threads, hashes.
TEST(WindowRefusedThreads, AnAddWithoutThreadsIsReportedAndTheWindowGoesOn) {
  test::TTempFolder dir;
  const QStringList files = {dir.Write(u"a.txt"_qs, QByteArray("a")), dir.Write(u"b.txt"_qs, QByteArray("b"))};
  const QString later = dir.Write(u"c.txt"_qs, QByteArray("123456789"));
  struct TCase {
    const char* Refused;
    std::function<bool(int)> Refuse;
    bool WalkRuns;
  };
  const TCase cases[] = {
      {"the walk", [](int start) { return start == 1; }, false},
      {"every worker", [](int start) { return start != 1; }, true},
      {"every thread", [](int) { return true; }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Refused);
    auto [dialogs, window, shell] = MakeWindow();
    TfrmMainProbe p(*window);
    test::Select(*window, alCrc32);
    test::TStarts starts;
    p.StartThreadsWith(test::RefusingStarter(c.Refuse, starts));
    dialogs->Files = files;
    window->miAddFilesClick();
    WaitForRun(*window);

    EXPECT_FALSE(p.Terminated());
    EXPECT_EQ(dialogs->Errors.size(), c.WalkRuns ? 0 : 1);
    if (!c.WalkRuns) {
      EXPECT_TRUE(dialogs->Errors.value(0).contains(u"could not be added"_qs)) << dialogs->Errors.value(0).toStdString();
      EXPECT_TRUE(p.Rows().empty());
    } else {
      ASSERT_EQ(p.Rows().size(), 2u);
      for (const TFileEntry& row : p.Rows()) {
        EXPECT_EQ(row.State, fsError);
        EXPECT_EQ(row.Digest.Text(), kNoThreadText);
      }
    }

    p.StartThreadsWith(StartSystemThread);
    dialogs->Files = {later};
    window->miAddFilesClick();
    WaitForRun(*window);
    ASSERT_FALSE(p.Rows().empty());
    EXPECT_EQ(p.Rows().back().Digest.Text(), u"CBF43926");
  }
}

// Refresh All where the system starts no worker: the run is one until its end has been
// handled, and every row then says why it was not computed.
TEST(WindowRefusedThreads, ARefreshWithoutWorkersLeavesEveryRowNotComputed) {
  test::TTwoFiles f;
  test::TStarts starts;
  f.P.StartThreadsWith(test::StarterAllowing(0, starts));
  f.W.Window->miRefreshAllClick();
  EXPECT_TRUE(f.P.Running());
  WaitForRun(*f.W.Window);
  EXPECT_FALSE(f.P.Terminated());
  EXPECT_TRUE(f.W.Dialogs->Errors.isEmpty());
  ASSERT_EQ(f.P.Rows().size(), 2u);
  for (const TFileEntry& row : f.P.Rows()) EXPECT_EQ(row.Digest.Text(), kNoThreadText);
  EXPECT_TRUE(f.P.ListView()->isEnabled());
}

}  // namespace
}  // namespace velk

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "platform/file_replacing.h"
#include "platform/native_path.h"
#include "platform/removal_on_signal.h"
#include "support/temp_files.h"

namespace velk {
namespace {

QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The names in the folder, hidden ones too, one a line.
QString FilesIn(const test::TTempFolder& dir) {
  return QDir(dir.PathOf({})).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u'\n');
}

// Where the step is reached, the signal arrives, in a child process the test watches end.
enum TStep { stOpened, stRewritten, stCommitted };

void WriteUntilThenSignal(const QString& list, TStep step, int signal) {
  RemoveFilesOnEndingSignals();
  TReplacingFile file;
  if (file.Open(list, false, TTemporaryNaming::AlwaysNamed) != 0 || file.Write("new list") != 0) _exit(3);
  // A header of another length: a second named file takes the first one's place.
  if (step >= stRewritten && file.Rewrite(3, "NEW!") != 0) _exit(4);
  if (step >= stCommitted && file.Commit() != 0) _exit(5);
  ::raise(signal);
  _exit(6);  // not reached: the signal ends the process
}

// On a file system without unnamed files, an ending signal leaves no ".list.txt.*" beside the
// list and the old list whole; once the new list is in place, it is the one left.
TEST(RemovalOnSignal, AnEndingSignalRemovesTheNamedTemporaryAndNeverTheListPutInPlace) {
#if defined(__SANITIZE_THREAD__)
  // The thread sanitizer holds a raised signal back from its handler, and the handler's own raise
  // of it with the default action, so the child never ends by it there.
  GTEST_SKIP() << "signals are held back by the thread sanitizer";
#endif
  struct TCase {
    TStep Step;
    int Signal;
    QByteArray Left;
  };
  for (const TCase& c : {TCase{stOpened, SIGINT, "old list"}, TCase{stRewritten, SIGTERM, "old list"},
                         TCase{stOpened, SIGHUP, "old list"}, TCase{stCommitted, SIGTERM, "NEW! list"}}) {
    SCOPED_TRACE(::testing::Message() << "step " << c.Step << ", signal " << c.Signal);
    test::TTempFolder dir;
    const QString list = dir.Write(u"list.txt"_qs, QByteArray("old list"));
    EXPECT_EXIT(WriteUntilThenSignal(list, c.Step, c.Signal), ::testing::KilledBySignal(c.Signal), "");
    EXPECT_EQ(FilesIn(dir).toStdString(), "list.txt");
    EXPECT_EQ(Contents(list), c.Left);
  }
}

// nohup's hang-up stays ignored: the run goes on and puts its list in place.
TEST(RemovalOnSignal, ASignalIgnoredAtStartStaysIgnored) {
  test::TTempFolder dir;
  const QString list = dir.Write(u"list.txt"_qs, QByteArray("old list"));
  const auto hangUpIgnored = [&] {
    ::signal(SIGHUP, SIG_IGN);
    RemoveFilesOnEndingSignals();
    TReplacingFile file;
    if (file.Open(list, false, TTemporaryNaming::AlwaysNamed) != 0 || file.Write("new list") != 0) _exit(3);
    ::raise(SIGHUP);
    _exit(file.Commit() == 0 ? 0 : 5);
  };
  EXPECT_EXIT(hangUpIgnored(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(FilesIn(dir).toStdString(), "list.txt");
  EXPECT_EQ(Contents(list), QByteArray("new list"));
}

}  // namespace
}  // namespace velk

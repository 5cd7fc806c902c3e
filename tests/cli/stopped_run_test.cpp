#include <gtest/gtest.h>
#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTimer>

#include "support/held_fifo.h"
#include "support/temp_files.h"

namespace velk {
namespace {

QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The temporary file of `list` in `folder`, once it is there (or empty after a minute): the
// sign that velk-cli is writing the list. `watcher` watches the folder from before velk-cli
// started, so no change is missed; its signal is only sent while the loop below runs.
QString TemporaryOf(const QFileSystemWatcher& watcher, const QString& folder, const QString& list) {
  QEventLoop loop;
  QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, &QEventLoop::quit);
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  const QDeadlineTimer deadline(60000);
  for (;;) {
    for (const QString& name : FilesIn(folder))
      if (name.startsWith(u'.' + list + u'.')) return name;
    if (deadline.hasExpired()) return {};
    loop.exec();
  }
}

// Ctrl+C, a SIGTERM or a hang-up while velk-cli -o writes its list where the file system makes
// no unnamed files: the hidden temporary file goes, the old list stays as it was, and velk-cli
// ends by the signal. A pipe the test never closes keeps the run going until then.
TEST(CliStoppedRun, AnEndingSignalLeavesNoTemporaryFileAndTheOldList) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::testing::Message() << "signal " << signal);
    test::TTempFolder dir;
    const QString list = dir.Write(u"list.txt"_qs, QByteArray("old list\n"));
    dir.Write(u"a.txt"_qs, QByteArray("a"));
    test::THeldFifo input(dir.PathOf(u"input"_qs));
    const QFileSystemWatcher watcher({dir.PathOf({})});
    QProcess cli;
    cli.setWorkingDirectory(dir.PathOf({}));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"VELK_NAMED_TEMPORARY_FILES"_qs, u"1"_qs);
    cli.setProcessEnvironment(environment);
    // A test run in the background ignores Ctrl+C, and a child would inherit that.
    cli.setChildProcessModifier([] {
      for (const int ending : {SIGINT, SIGTERM, SIGHUP}) ::signal(ending, SIG_DFL);
    });
    cli.start(qEnvironmentVariable("VELK_CLI"), {u"-o"_qs, u"list.txt"_qs, u"a.txt"_qs, u"input"_qs});
    ASSERT_TRUE(cli.waitForStarted());
    const QString temporary = TemporaryOf(watcher, dir.PathOf({}), u"list.txt"_qs);
    EXPECT_FALSE(temporary.isEmpty()) << "no named temporary file was written";
    ASSERT_EQ(::kill(pid_t(cli.processId()), signal), 0);
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(cli.exitCode(), signal);  // a process a signal ended: its number
    EXPECT_EQ(FilesIn(dir.PathOf({})).join(u' ').toStdString(), "a.txt input list.txt");
    EXPECT_EQ(Contents(list), QByteArray("old list\n"));
  }
}

}  // namespace
}  // namespace velk

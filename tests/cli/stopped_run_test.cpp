#include <gtest/gtest.h>
#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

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
// sign that velk-cli is writing the list.
QString TemporaryOf(const QString& folder, const QString& list) {
  const QDeadlineTimer deadline(60000);
  do {
    for (const QString& name : FilesIn(folder))
      if (name.startsWith(u'.' + list + u'.')) return name;
    QThread::msleep(10);
  } while (!deadline.hasExpired());
  return {};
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
    const QString temporary = TemporaryOf(dir.PathOf({}), u"list.txt"_qs);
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

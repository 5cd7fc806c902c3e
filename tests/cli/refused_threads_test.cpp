// velk-cli where the system starts no thread for it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <optional>
#include <utility>

#include "cli_process.h"
#include "support/temp_files.h"

namespace velk {
namespace {

// How to run a program as a process that can start no thread: a limit of one process for its
// user, which has that one already. The limit binds no root process, so as root the program
// runs as nobody. None where the tools are missing or the limit cannot be set.
std::optional<QStringList> NoThreadPrefix(const QString& folder) {
  QStringList prefix;
  if (::geteuid() == 0)
    prefix << u"setpriv"_qs << u"--reuid=65534"_qs << u"--regid=65534"_qs << u"--clear-groups"_qs << u"--"_qs;
  prefix << u"prlimit"_qs << u"--nproc=1"_qs << u"--"_qs;
  const std::optional<test::TCliResult> probe =
      test::RunTool(prefix.first(), prefix.mid(1) + QStringList{qEnvironmentVariable("VELK_CLI"), u"--version"_qs}, folder);
  if (!probe || probe->Exit != 0) return std::nullopt;
  return prefix;
}

// The system refuses every thread velk-cli asks for: each file is reported not computed, a
// line says why, and the status is 1, for a folder walked and for a list checked.
TEST(CliRefusedThreads, WithoutAnyThreadEveryFileIsNotComputedAndTheStatusIsOne) {
  test::TTempFolder dir;
  dir.Write(u"tree/a"_qs, QByteArray("a"));
  dir.Write(u"tree/sub/b"_qs, QByteArray("b"));
  const QString list = dir.Write(u"list.sha256"_qs, QByteArray());
  // Another user reads the files and the velk-cli it runs.
  ASSERT_TRUE(QFile::setPermissions(dir.PathOf({}), QFile::permissions(dir.PathOf({})) | QFile::ReadOther |
                                                        QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
  const test::TCliResult listed = test::RunVelkCli({u"--gnu"_qs, u"-a"_qs, u"sha-256"_qs, u"-o"_qs, list, dir.PathOf(u"tree"_qs)});
  ASSERT_EQ(listed.Exit, 0) << listed.Err.constData();
  QFile::setPermissions(list, QFile::permissions(list) | QFile::ReadOther);
  const std::optional<QStringList> prefix = NoThreadPrefix(dir.PathOf({}));
  if (!prefix) GTEST_SKIP() << "no limit on processes can be set here (prlimit, or setpriv as root)";

  const QByteArray why = "velk-cli: no thread could be started: the limit on processes is reached, or memory is short\n";
  const QString cli = qEnvironmentVariable("VELK_CLI");
  // A folder walked prints nothing for them; a list checked names each, and counts them apart
  // from files that could not be read.
  const std::pair<QStringList, QByteArray> runs[] = {
      {{u"--gnu"_qs, u"-j"_qs, u"64"_qs, dir.PathOf(u"tree"_qs)}, ""},
      {{u"-c"_qs, list}, "2 files: 0 OK, 0 FAILED, 0 could not be read, 2 not computed\n"}};
  for (const auto& [args, out] : runs) {
    SCOPED_TRACE(args.join(u' ').toStdString());
    const std::optional<test::TCliResult> r = test::RunTool(prefix->first(), prefix->mid(1) + QStringList{cli} + args,
                                                            dir.PathOf({}));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Exit, 1) << r->Err.constData();
    // The walk names the files by their full paths, the list by its own names, relative to it.
    for (const QByteArray file : {"tree/a", "tree/sub/b"})
      EXPECT_TRUE(r->Err.contains(file + ": Not computed: no thread could be started\n")) << r->Err.constData();
    EXPECT_TRUE(r->Err.endsWith(why)) << r->Err.constData();
    EXPECT_EQ(out.isEmpty() ? r->Out : r->Out.right(out.size()), out);
  }
}

}  // namespace
}  // namespace velk

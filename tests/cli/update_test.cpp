// velk-cli --update: the files a list does not name get lines in the list's own form, which the
// tool that wrote the list then checks; the list's own bytes stay as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <QFile>
#include <optional>

#include "cli_process.h"
#include "platform/native_path.h"
#include "support/temp_files.h"

namespace velk {
namespace {

using test::RunVelkCli;
using test::TCliResult;
using test::TTempFolder;
using test::ToolOutput;

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct stat StatOf(const QString& path) {
  struct stat st{};
  EXPECT_EQ(stat(NativeFromPath(path).constData(), &st), 0);
  return st;
}

// sha256sum's list of `names` in `dir`, written as SHA256SUMS; none when it is not installed.
std::optional<QByteArray> SumsOf(const TTempFolder& dir, const QStringList& names) {
  const std::optional<QByteArray> list = ToolOutput(u"sha256sum"_qs, names, dir.PathOf({}));
  if (list) dir.Write(u"SHA256SUMS"_qs, *list);
  return list;
}

// The files a list names at first, and those added after it was made: a line break and a
// backslash in names make escaped lines.
const QStringList kListed = {u"a.txt"_qs, u"photos/1.jpg"_qs};
const QStringList kAdded = {u"b.txt"_qs, u"new\nline"_qs, u"back\\slash"_qs, u"photos/2.jpg"_qs};

struct TToolCase {
  const char* Why;
  QString Maker;           // the program that writes the first list
  QStringList MakerArgs;   // before the names
  QString List;
  QString Checker;         // the program that checks the updated list with -c
  bool DotSlash = false;   // the list names its files "./name"
};

// Each list form gets the new files' lines, and the tool of that form checks every file of the
// updated list; the list's first bytes are kept (but for VELK's footer, which counts the rows).
TEST(Update, TheToolOfTheListChecksEveryFileOfTheUpdatedList) {
  const QString velk = qEnvironmentVariable("VELK_CLI");
  const TToolCase cases[] = {
      {"GNU lines", u"sha256sum"_qs, {}, u"SHA256SUMS"_qs, u"sha256sum"_qs},
      {"GNU lines naming ./", u"sha256sum"_qs, {}, u"SHA256SUMS"_qs, u"sha256sum"_qs, true},
      {"binary-mode GNU lines", u"sha256sum"_qs, {u"-b"_qs}, u"SHA256SUMS"_qs, u"sha256sum"_qs},
      {"tagged lines", u"sha256sum"_qs, {u"--tag"_qs}, u"SHA256SUMS"_qs, u"sha256sum"_qs},
      {"b3sum's lines", u"b3sum"_qs, {}, u"B3SUMS"_qs, u"b3sum"_qs},
      {"VELK's own list", velk, {u"-o"_qs, u"list.sha256"_qs}, u"list.sha256"_qs, velk},
  };
  for (const TToolCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TTempFolder dir;
    for (const QString& name : kListed) dir.Write(name, name.toUtf8() + " contents\n");
    QStringList named;
    for (const QString& name : kListed) named.append(c.DotSlash ? u"./"_qs + name : name);
    std::optional<QByteArray> made = ToolOutput(c.Maker, c.MakerArgs + named, dir.PathOf({}));
    if (!made) GTEST_SKIP() << c.Maker.toStdString() << " is not installed";
    if (c.Maker != velk) dir.Write(c.List, *made);
    const QByteArray before = Contents(dir.PathOf(c.List));
    ASSERT_FALSE(before.isEmpty());
    for (const QString& name : kAdded) dir.Write(name, name.toUtf8() + " contents\n");
    ASSERT_EQ(chmod(NativeFromPath(dir.PathOf(c.List)).constData(), 0640), 0);

    const TCliResult updated = RunVelkCli({u"--update"_qs, c.List}, dir.PathOf({}));
    ASSERT_EQ(updated.Exit, 0) << updated.Err.constData();
    EXPECT_EQ(updated.Err, "velk-cli: " + c.List.toUtf8() + ": 4 new files added\n");
    const QByteArray after = Contents(dir.PathOf(c.List));
    if (c.Maker == velk) {
      const qsizetype footer = before.lastIndexOf("; Files: 2\r\n");
      ASSERT_GT(footer, 0);
      EXPECT_TRUE(after.startsWith(before.first(footer)));
      EXPECT_TRUE(after.endsWith("; Files: 6\r\n")) << after.constData();
    } else {
      EXPECT_TRUE(after.startsWith(before)) << after.constData();
    }
    if (c.DotSlash) {
      EXPECT_EQ(after.count("./"), 6) << after.constData();
    }
    EXPECT_EQ(StatOf(dir.PathOf(c.List)).st_mode & 07777, 0640u);

    const std::optional<TCliResult> checked = test::RunTool(c.Checker, {u"-c"_qs, c.List}, dir.PathOf({}));
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->Exit, 0) << checked->Out.constData() << checked->Err.constData();
    EXPECT_EQ(checked->Out.count(": OK\n"), 6) << checked->Out.constData();
    const QByteArray escaped = c.DotSlash ? "\\./new\\nline: OK\n" : "\\new\\nline: OK\n";
    EXPECT_TRUE(checked->Out.contains(escaped)) << checked->Out.constData();
  }
}

// A missing file's line stays unless --prune is given, and then only the lines of files that do
// not exist go: a name that is a folder now is no missing file. A moved file is both: its old
// line is a missing file's, its new name a new file.
TEST(Update, PruneDropsTheLinesOfMissingFilesOnly) {
  TTempFolder dir;
  const QStringList names = {u"a.txt"_qs, u"gone.txt"_qs, u"sub"_qs, u"moving.txt"_qs};
  for (const QString& name : names) dir.Write(name, name.toUtf8());
  const std::optional<QByteArray> made = ToolOutput(u"sha256sum"_qs, names, dir.PathOf({}));
  if (!made) GTEST_SKIP() << "sha256sum is not installed";
  const QList<QByteArray> lines = made->split('\n');
  QFile::remove(dir.PathOf(u"gone.txt"_qs));
  QFile::remove(dir.PathOf(u"sub"_qs));
  dir.MakeFolder(u"sub"_qs);
  dir.Write(u"moved/moving.txt"_qs, "moving.txt");
  QFile::remove(dir.PathOf(u"moving.txt"_qs));
  const QByteArray movedLine = *ToolOutput(u"sha256sum"_qs, {u"moved/moving.txt"_qs}, dir.PathOf({}));

  dir.Write(u"SHA256SUMS"_qs, *made);
  const TCliResult kept = RunVelkCli({u"--update"_qs, u"SHA256SUMS"_qs}, dir.PathOf({}));
  EXPECT_EQ(kept.Exit, 0) << kept.Err.constData();
  EXPECT_EQ(kept.Err, "velk-cli: SHA256SUMS: 1 new file added, 2 missing files' lines kept (--prune drops them)\n");
  EXPECT_EQ(Contents(dir.PathOf(u"SHA256SUMS"_qs)), *made + movedLine);

  dir.Write(u"SHA256SUMS"_qs, *made);
  const TCliResult pruned = RunVelkCli({u"--update"_qs, u"--prune"_qs, u"SHA256SUMS"_qs}, dir.PathOf({}));
  EXPECT_EQ(pruned.Exit, 0) << pruned.Err.constData();
  EXPECT_EQ(pruned.Err, "velk-cli: SHA256SUMS: 1 new file added, 2 missing files' lines dropped\n");
  EXPECT_EQ(Contents(dir.PathOf(u"SHA256SUMS"_qs)), lines[0] + '\n' + lines[2] + '\n' + movedLine);
}

// VELK's footer counts the rows left after pruning, a "; FAILED" mark goes with its row, and a
// list without a last line end gets one before the new lines.
TEST(Update, VelkFooterAndLastLineFollowTheRows) {
  TTempFolder dir;
  dir.Write(u"a"_qs, "a");
  dir.Write(u"b"_qs, "b");
  dir.Write(u"changed"_qs, "old");
  ASSERT_EQ(RunVelkCli({u"-o"_qs, u"first.sha256"_qs, u"a"_qs, u"b"_qs, u"changed"_qs}, dir.PathOf({})).Exit, 0);
  dir.Write(u"changed"_qs, "new");
  // The list of a check marks the failed row.
  ASSERT_EQ(RunVelkCli({u"-c"_qs, u"first.sha256"_qs, u"-o"_qs, u"list.sha256"_qs}, dir.PathOf({})).Exit, 1);
  QFile::remove(dir.PathOf(u"first.sha256"_qs));
  const QByteArray before = Contents(dir.PathOf(u"list.sha256"_qs));
  ASSERT_TRUE(before.contains("; FAILED\r\n")) << before.constData();
  QFile::remove(dir.PathOf(u"changed"_qs));
  dir.Write(u"c"_qs, "c");
  const TCliResult pruned = RunVelkCli({u"--update"_qs, u"--prune"_qs, u"list.sha256"_qs}, dir.PathOf({}));
  EXPECT_EQ(pruned.Exit, 0) << pruned.Err.constData();
  const QByteArray after = Contents(dir.PathOf(u"list.sha256"_qs));
  EXPECT_FALSE(after.contains("FAILED")) << after.constData();
  EXPECT_TRUE(after.endsWith(" *c\r\n; Files: 3\r\n")) << after.constData();
  const TCliResult checked = RunVelkCli({u"-c"_qs, u"list.sha256"_qs}, dir.PathOf({}));
  EXPECT_EQ(checked.Exit, 0) << checked.Out.constData();

  std::optional<QByteArray> sums = SumsOf(dir, {u"a"_qs});
  if (!sums) GTEST_SKIP() << "sha256sum is not installed";
  sums->chop(1);
  dir.Write(u"SHA256SUMS"_qs, *sums);
  dir.Write(u"d"_qs, "d");
  ASSERT_EQ(RunVelkCli({u"--update"_qs, u"SHA256SUMS"_qs}, dir.PathOf({})).Exit, 0);
  const QByteArray gnu = Contents(dir.PathOf(u"SHA256SUMS"_qs));
  EXPECT_TRUE(gnu.startsWith(*sums + "\n")) << gnu.constData();
  EXPECT_TRUE(gnu.contains("  d\n")) << gnu.constData();
}

// With nothing new and nothing pruned the list is not written at all: its time of change stays.
TEST(Update, NothingNewLeavesTheListUntouched) {
  TTempFolder dir;
  dir.Write(u"a"_qs, "a");
  dir.Write(u"gone"_qs, "gone");
  if (!SumsOf(dir, {u"a"_qs, u"gone"_qs})) GTEST_SKIP() << "sha256sum is not installed";
  QFile::remove(dir.PathOf(u"gone"_qs));
  const QString list = dir.PathOf(u"SHA256SUMS"_qs);
  const utimbuf old{1000000000, 1000000000};
  ASSERT_EQ(utime(NativeFromPath(list).constData(), &old), 0);
  const ino_t inode = StatOf(list).st_ino;
  const TCliResult run = RunVelkCli({u"--update"_qs, u"SHA256SUMS"_qs}, dir.PathOf({}));
  EXPECT_EQ(run.Exit, 0) << run.Err.constData();
  EXPECT_EQ(run.Err, "velk-cli: SHA256SUMS: nothing new: the list is left as it was\n");
  EXPECT_EQ(StatOf(list).st_mtime, 1000000000);
  EXPECT_EQ(StatOf(list).st_ino, inode);
}

// With -c the rows are checked first and the exit status is the check's; the list is updated.
TEST(Update, AfterACheckTheStatusIsTheChecks) {
  TTempFolder dir;
  dir.Write(u"a"_qs, "a");
  if (!SumsOf(dir, {u"a"_qs})) GTEST_SKIP() << "sha256sum is not installed";
  dir.Write(u"a"_qs, "changed");
  dir.Write(u"new"_qs, "new");
  const TCliResult run = RunVelkCli({u"-c"_qs, u"--update"_qs, u"SHA256SUMS"_qs}, dir.PathOf({}));
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(run.Out.startsWith("a: FAILED\n")) << run.Out.constData();
  EXPECT_TRUE(run.Err.contains("SHA256SUMS: 1 new file added")) << run.Err.constData();
  EXPECT_TRUE(Contents(dir.PathOf(u"SHA256SUMS"_qs)).endsWith("  new\n"));
}

// A list whose signature new lines would break is refused and left as it was: a detached one
// unless --sign makes it anew, one it carries itself always.
TEST(Update, SignedListIsRefused) {
  TTempFolder made;
  made.Write(u"a"_qs, "a");
  const std::optional<QByteArray> sums = ToolOutput(u"sha256sum"_qs, {u"a"_qs}, made.PathOf({}));
  if (!sums) GTEST_SKIP() << "sha256sum is not installed";
  const QByteArray& line = *sums;
  const QByteArray armour = "-----BEGIN PGP SIGNATURE-----\n\niQEz\n-----END PGP SIGNATURE-----\n";
  struct TCase {
    const char* Why;
    QByteArray List;
    QString Beside;  // a detached signature's file
    QStringList Args;
  } const cases[] = {
      {"a detached signature", line, u"SHA256SUMS.asc"_qs, {}},
      {"a minisign signature --sign cannot make",
       line,
       u"SHA256SUMS.minisig"_qs,
       {u"--sign"_qs, u"C383767F88E9900B60A7D5890940012A11CF66A6"_qs}},
      {"clear-signed", "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n" + line + armour, {}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TTempFolder dir;
    dir.Write(u"a"_qs, "a");
    dir.Write(u"new"_qs, "new");
    dir.Write(u"SHA256SUMS"_qs, c.List);
    if (!c.Beside.isEmpty())
      dir.Write(c.Beside, c.Beside.endsWith(u".asc") ? armour
                                                     : QByteArray("untrusted comment: minisign\nRWQAAAAA\n"));
    const TCliResult run = RunVelkCli(QStringList{u"--update"_qs, u"SHA256SUMS"_qs} + c.Args, dir.PathOf({}));
    EXPECT_EQ(run.Exit, 2);
    EXPECT_TRUE(run.Err.contains(c.Beside.isEmpty() ? "carries its own signature" : "would no longer match it"))
        << run.Err.constData();
    EXPECT_EQ(Contents(dir.PathOf(u"SHA256SUMS"_qs)), c.List);
  }
}

// A stream has no folder and cannot be rewritten; --prune only prunes an update.
TEST(Update, UsageErrors) {
  const struct {
    QStringList Args;
    QByteArray Err;
  } cases[] = {
      {{u"--update"_qs, u"-"_qs}, "--update rewrites a list file: '-' is a stream"},
      {{u"--update"_qs}, "--update needs a list file"},
      {{u"--prune"_qs, u"-c"_qs, u"LIST"_qs}, "--prune is meaningful only with --update"},
      {{u"--update"_qs, u"LIST"_qs, u"-o"_qs, u"OUT"_qs}, "not with -o, --csv or --format"},
  };
  for (const auto& c : cases) {
    const TCliResult run = RunVelkCli(c.Args);
    EXPECT_EQ(run.Exit, 2) << c.Args.join(u' ').toStdString();
    EXPECT_TRUE(run.Err.contains(c.Err)) << run.Err.constData();
  }
}

}  // namespace
}  // namespace velk

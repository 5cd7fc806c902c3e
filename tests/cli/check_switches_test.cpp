/*
 * Runs velk-cli -c on small SHA-256 lists and checks how it treats lines that are not checksum
 * lines and what each check switch does. For the exit status, and for --quiet, the tests compare
 * against sha256sum itself. Each test writes its own files into a fresh temporary folder, and a
 * test skips when sha256sum is needed but missing.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QProcess>
#include <optional>

#include "cli_process.h"
#include "support/temp_files.h"

namespace velk {
namespace {

using test::RunVelkCli;
using test::TCliResult;

// The hex digest, two blanks, then the name: the line form sha256sum writes for a file read in
// text mode.
QByteArray Sha256Line(const QByteArray& contents, const QByteArray& name) {
  return QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex() + "  " + name + "\n";
}

// A junk line is counted on standard error; the exit status stays the files' own, and a damaged
// digest (Hex, one digit short) still FAILs.
TEST(CheckSwitches, LinesThatAreNoChecksumLinesAreCounted) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("a"));
  dir.Write(u"b.txt"_qs, QByteArray("b"));
  // There are two lines that are not checksum lines, a shell prompt and a PGP signature header.
  // Standard error counts them, and the exit status stays 0 because both files verify.
  const QByteArray good = Sha256Line("a", "a.txt") + "$ sha256sum -c SHA256SUMS\n" + Sha256Line("b", "b.txt") +
                          "-----BEGIN PGP SIGNATURE-----\n";
  const QString list = dir.Write(u"SHA256SUMS"_qs, good);
  const TCliResult r = RunVelkCli({u"-c"_qs, list});
  EXPECT_EQ(r.Exit, 0);
  EXPECT_EQ(r.Out, "a.txt: OK\nb.txt: OK\n2 files: 2 OK, 0 FAILED, 0 could not be read\n");
  EXPECT_EQ(r.Err, "velk-cli: " + list.toUtf8() + ": 2 lines are not checksum lines\n");

  // Dropping the first character leaves a 63-digit digest. The line is still read as a checksum
  // line and FAILs, and only "junk" is counted as not a checksum line.
  const QString damaged = dir.Write(u"damaged.sha256"_qs, Sha256Line("a", "a.txt").sliced(1) + "junk\n");
  const TCliResult d = RunVelkCli({u"-c"_qs, damaged});
  EXPECT_EQ(d.Exit, 1);
  EXPECT_EQ(d.Out, "a.txt: FAILED\n1 file: 0 OK, 1 FAILED, 0 could not be read\n");
  EXPECT_EQ(d.Err, "velk-cli: " + damaged.toUtf8() + ": 1 line is not a checksum line\n");
}

// A note given to -c is no checksum list, from a file or from standard input: its words are no
// files that could not be read.
TEST(CheckSwitches, APlainTextIsNoChecksumList) {
  test::TTempFolder dir;
  const QByteArray note = "Shopping list\nmilk and bread\na note: buy eggs\n";
  const QString path = dir.Write(u"notes.txt"_qs, note);
  // Naming the file and piping it both end in status 1 with nothing on standard output. The piped
  // list is named "-" in the message.
  const TCliResult named = RunVelkCli({u"-c"_qs, u"notes.txt"_qs}, dir.PathOf({}));
  EXPECT_EQ(named.Exit, 1);
  EXPECT_EQ(named.Out, "");
  EXPECT_EQ(named.Err, "velk-cli: notes.txt: not a checksum list\n");
  QProcess piped;
  piped.setWorkingDirectory(dir.PathOf({}));
  piped.setStandardInputFile(path);
  piped.start(qEnvironmentVariable("VELK_CLI"), {u"-c"_qs});
  ASSERT_TRUE(piped.waitForFinished(60000));
  EXPECT_EQ(piped.exitCode(), 1);
  EXPECT_EQ(piped.readAllStandardOutput(), "");
  EXPECT_EQ(piped.readAllStandardError(), "velk-cli: -: not a checksum list\n");
}

// One image out of a long list, a list whose files are all gone, a list with a junk line and a
// damaged file: velk-cli -c ends as sha256sum -c does with each switch.
TEST(CheckSwitches, ExitStatusAsSha256sum) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("a"));
  dir.Write(u"b.txt"_qs, QByteArray("b"));
  const QByteArray a = Sha256Line("a", "a.txt"), gone = Sha256Line("x", "gone.txt");
  // Four lists: one file present among missing ones, every file missing, a junk line after a good
  // one, and a failed file next to a junk line.
  const QString lists[] = {
      dir.Write(u"one.sha256"_qs, gone + a + Sha256Line("y", "gone2.txt")),
      dir.Write(u"none.sha256"_qs, gone),
      dir.Write(u"junk.sha256"_qs, a + "$ sha256sum -c\n"),
      dir.Write(u"failed.sha256"_qs, a + Sha256Line("not b", "b.txt") + "junk\n"),
  };
  // Seven switch sets on four lists gives 28 runs, each one compared with sha256sum's exit status.
  const QStringList switches[] = {{}, {u"--ignore-missing"_qs}, {u"--quiet"_qs}, {u"--status"_qs}, {u"--strict"_qs},
                                  {u"--warn"_qs}, {u"--strict"_qs, u"--ignore-missing"_qs}};
  for (const QString& list : lists) {
    for (const QStringList& options : switches) {
      const QStringList args = QStringList{u"-c"_qs} + options + QStringList{list};
      SCOPED_TRACE(args.join(u' ').toStdString());
      QProcess sha256sum;
      sha256sum.setWorkingDirectory(dir.PathOf({}));
      sha256sum.start(u"sha256sum"_qs, args);
      // When sha256sum cannot start, the whole test is skipped rather than failed.
      if (!sha256sum.waitForStarted()) GTEST_SKIP() << "sha256sum is not installed";
      ASSERT_TRUE(sha256sum.waitForFinished(60000));
      EXPECT_EQ(RunVelkCli(args).Exit, sha256sum.exitCode());
    }
  }
}

TEST(CheckSwitches, WhatEachSwitchPrints) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("a"));
  dir.Write(u"b.txt"_qs, QByteArray("b"));
  const QString list = dir.Write(u"sums.sha256"_qs, Sha256Line("a", "a.txt") + "junk\n" + Sha256Line("x", "gone.txt") +
                                                        Sha256Line("not b", "b.txt"));
  const QByteArray name = list.toUtf8();
  struct Case {
    const char* why;
    QStringList options;
    QByteArray out, err;
  };
  // Across the cases, the missing gone.txt is always reported on standard error, except with
  // --ignore-missing. The junk count is given on every run except with --status.
  const Case cases[] = {
      {"no switch", {}, "a.txt: OK\ngone.txt: No such file or directory\nb.txt: FAILED\n"
                        "3 files: 1 OK, 1 FAILED, 1 could not be read\n",
       "velk-cli: gone.txt: No such file or directory\nvelk-cli: " + name + ": 1 line is not a checksum line\n"},
      {"missing files are no rows", {u"--ignore-missing"_qs}, "a.txt: OK\nb.txt: FAILED\n"
                                                               "2 files: 1 OK, 1 FAILED, 0 could not be read\n",
       "velk-cli: " + name + ": 1 line is not a checksum line\n"},
      {"no line for a file that verified, the summary where the tools warn", {u"--quiet"_qs},
       "gone.txt: No such file or directory\nb.txt: FAILED\n",
       "velk-cli: gone.txt: No such file or directory\nvelk-cli: " + name +
           ": 3 files: 1 OK, 1 FAILED, 1 could not be read\nvelk-cli: " + name + ": 1 line is not a checksum line\n"},
      {"nothing on standard output", {u"--status"_qs}, "", "velk-cli: gone.txt: No such file or directory\n"},
      {"each junk line by its number", {u"--warn"_qs, u"--ignore-missing"_qs},
       "a.txt: OK\nb.txt: FAILED\n2 files: 1 OK, 1 FAILED, 0 could not be read\n",
       "velk-cli: " + name + ": 2: improperly formatted SHA-256 checksum line\nvelk-cli: " + name +
           ": 1 line is not a checksum line\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const TCliResult r = RunVelkCli(QStringList{u"-c"_qs} + c.options + QStringList{list});
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Out, c.out);
    EXPECT_EQ(r.Err, c.err);
  }
}

// --quiet prints what sha256sum -c --quiet prints: nothing when every file verified, else the
// lines of the files that failed; the counts go to standard error, where the tool warns.
TEST(CheckSwitches, QuietIsQuietAsSha256sum) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("a"));
  dir.Write(u"b.txt"_qs, QByteArray("b"));
  const std::optional<QByteArray> sums = test::ToolOutput(u"sha256sum"_qs, {u"a.txt"_qs, u"b.txt"_qs}, dir.PathOf({}));
  if (!sums) GTEST_SKIP() << "sha256sum is not installed";
  dir.Write(u"SHA256SUMS"_qs, *sums);
  const QStringList args = {u"-c"_qs, u"--quiet"_qs, u"SHA256SUMS"_qs};
  struct Case { const char* why; QByteArray b; QByteArray err; };
  // The cases run in order on one folder. The first writes b.txt back to its listed content "b",
  // and the second changes it so that it FAILs. Standard error is checked against a fixed text
  // because sha256sum's own warnings differ from it.
  const Case cases[] = {
      {"every file verified", "b", ""},
      {"one failed", "changed", "velk-cli: SHA256SUMS: 2 files: 1 OK, 1 FAILED, 0 could not be read\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    dir.Write(u"b.txt"_qs, c.b);
    const std::optional<TCliResult> theirs = test::RunTool(u"sha256sum"_qs, args, dir.PathOf({}));
    ASSERT_TRUE(theirs);
    const TCliResult ours = RunVelkCli(args, dir.PathOf({}));
    // Exit status and standard output must match sha256sum byte for byte.
    EXPECT_EQ(ours.Exit, theirs->Exit);
    EXPECT_EQ(ours.Out, theirs->Out);
    EXPECT_EQ(ours.Err, c.err);
  }
}

// Lists in other folders, named relative to the folder velk-cli starts in, each read from its
// own folder; the exit status is the worst.
TEST(CheckSwitches, SeveralListsAfterC) {
  test::TTempFolder dir;
  dir.Write(u"one/a.txt"_qs, QByteArray("a"));
  dir.Write(u"two/b.txt"_qs, QByteArray("b"));
  dir.Write(u"one/sums.sha256"_qs, Sha256Line("a", "a.txt"));
  dir.Write(u"two/SHA256SUMS"_qs, Sha256Line("not b", "b.txt"));
  // The list given before -c is also checked. Each list's names are looked up in that list's own
  // folder, so a.txt is found in one/.
  const TCliResult r =
      RunVelkCli({u"one/sums.sha256"_qs, u"-c"_qs, u"--quiet"_qs, u"two/SHA256SUMS"_qs}, dir.PathOf({}));
  EXPECT_EQ(r.Exit, 1);
  EXPECT_EQ(r.Out, "b.txt: FAILED\n");
  // Under --quiet, only the list that failed has its summary on standard error.
  EXPECT_EQ(r.Err, "velk-cli: two/SHA256SUMS: 1 file: 0 OK, 1 FAILED, 0 could not be read\n");
  // Giving the same list twice still ends in status 0.
  EXPECT_EQ(RunVelkCli({u"-c"_qs, u"one/sums.sha256"_qs, u"one/sums.sha256"_qs}, dir.PathOf({})).Exit, 0);
}

}  // namespace
}  // namespace velk

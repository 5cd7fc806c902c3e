#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <optional>

#include "cli_process.h"
#include "platform/native_path.h"
#include "support/temp_files.h"

namespace velk {
namespace {

using test::RunVelkCli;
using test::TCliResult;
using test::TTempFolder;

// The files of a photo folder, a name with a line break and a backslash, and a hidden file, in
// the order the list names them.
const QStringList kNames = {u".hidden"_qs, u"a.txt"_qs, u"b.txt"_qs, u"odd\nna\\me"_qs, u"photos/1.jpg"_qs,
                            u"photos/2.jpg"_qs};
const QByteArray kContents[] = {"secret", "alpha", "bravo", "odd", "one", "two"};
// What -c prints of each of them when it verifies.
const QByteArray kAllOk = ".hidden: OK\na.txt: OK\nb.txt: OK\n\\odd\\nna\\\\me: OK\nphotos/1.jpg: OK\nphotos/2.jpg: OK\n";

// The tree, its list as `tool` writes it (with no tool installed, nothing), and beside it the
// list's signatures, which are never new files.
std::optional<QString> MakeTree(const TTempFolder& dir, const QString& tool = u"sha256sum"_qs,
                                const QString& listName = u"SHA256SUMS"_qs) {
  for (qsizetype i = 0; i < kNames.size(); ++i) dir.Write(kNames[i], kContents[i]);
  const std::optional<QByteArray> list = test::ToolOutput(tool, kNames, dir.PathOf({}));
  if (!list) return std::nullopt;
  // A clear-signed copy of the list, as projects publish beside it: no signature to check.
  dir.Write(listName + u".asc"_qs, "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n" + *list);
  // A file under a minisign signature's name that holds none (a broken one would make the
  // list's signature bad): never new, whatever it holds.
  dir.Write(listName + u".minisig"_qs, QByteArray("release notes\n"));
  return dir.Write(listName, *list);
}

void Move(const TTempFolder& dir, const QString& from, const QString& to) {
  QDir().mkpath(QFileInfo(dir.PathOf(to)).path());
  ASSERT_TRUE(QFile::rename(dir.PathOf(from), dir.PathOf(to))) << from.toStdString();
}

void Link(const QString& target, const QString& link) {
  ASSERT_EQ(symlink(NativeFromPath(target).constData(), NativeFromPath(link).constData()), 0);
}

struct TAuditCase {
  const char* Name;
  std::function<void(const TTempFolder& tree, const TTempFolder& outside)> Change;
  QByteArray Out;  // after the lines of the files still there and unchanged
  int Exit;
};

// Each change to a tree, as sha256sum's list of it is audited from the list's folder.
TEST(Audit, EachChangeHasItsLine) {
  const TAuditCase cases[] = {
      {"unchanged", [](const TTempFolder&, const TTempFolder&) {}, kAllOk + "6 files: 6 OK, 0 FAILED, 0 missing, 0 moved, 0 new\n", 0},
      {"changed", [](const TTempFolder& d, const TTempFolder&) { d.Write(u"b.txt"_qs, QByteArray("BRAVO")); },
       ".hidden: OK\na.txt: OK\nb.txt: FAILED\n\\odd\\nna\\\\me: OK\nphotos/1.jpg: OK\nphotos/2.jpg: OK\n"
       "6 files: 5 OK, 1 FAILED, 0 missing, 0 moved, 0 new\n",
       1},
      {"missing", [](const TTempFolder& d, const TTempFolder&) { QFile::remove(d.PathOf(u"a.txt"_qs)); },
       ".hidden: OK\nb.txt: OK\n\\odd\\nna\\\\me: OK\nphotos/1.jpg: OK\nphotos/2.jpg: OK\n"
       "a.txt: No such file or directory\n6 files: 5 OK, 0 FAILED, 1 missing, 0 moved, 0 new\n",
       1},
      {"new, hidden ones too",
       [](const TTempFolder& d, const TTempFolder&) {
         d.Write(u"photos/3.jpg"_qs, QByteArray("three"));
         d.Write(u".cache/x"_qs, QByteArray("x"));
       },
       kAllOk + ".cache/x: NEW\nphotos/3.jpg: NEW\n8 files: 6 OK, 0 FAILED, 0 missing, 0 moved, 2 new\n", 1},
      {"moved", [](const TTempFolder& d, const TTempFolder&) { Move(d, u"a.txt"_qs, u"archive/a.txt"_qs); },
       ".hidden: OK\nb.txt: OK\n\\odd\\nna\\\\me: OK\nphotos/1.jpg: OK\nphotos/2.jpg: OK\n"
       "a.txt: MOVED to archive/a.txt\n6 files: 5 OK, 0 FAILED, 0 missing, 1 moved, 0 new\n",
       1},
      {"several copies",
       [](const TTempFolder& d, const TTempFolder&) {
         d.Write(u"copy 1.txt"_qs, QByteArray("alpha"));
         d.Write(u"copy 2.txt"_qs, QByteArray("alpha"));
         QFile::remove(d.PathOf(u"a.txt"_qs));
       },
       ".hidden: OK\nb.txt: OK\n\\odd\\nna\\\\me: OK\nphotos/1.jpg: OK\nphotos/2.jpg: OK\n"
       "a.txt: MOVED (2 copies: copy 1.txt, copy 2.txt)\n6 files: 5 OK, 0 FAILED, 0 missing, 1 moved, 0 new\n",
       1},
      {"a renamed folder", [](const TTempFolder& d, const TTempFolder&) { Move(d, u"photos"_qs, u"pictures"_qs); },
       ".hidden: OK\na.txt: OK\nb.txt: OK\n\\odd\\nna\\\\me: OK\n"
       "photos/1.jpg: MOVED to pictures/1.jpg\nphotos/2.jpg: MOVED to pictures/2.jpg\n"
       "6 files: 4 OK, 0 FAILED, 0 missing, 2 moved, 0 new\n",
       1},
      {"a new file of the same size, other content",
       [](const TTempFolder& d, const TTempFolder&) {
         QFile::remove(d.PathOf(u"a.txt"_qs));
         d.Write(u"z.txt"_qs, QByteArray("ALPHA"));
       },
       ".hidden: OK\nb.txt: OK\n\\odd\\nna\\\\me: OK\nphotos/1.jpg: OK\nphotos/2.jpg: OK\n"
       "a.txt: No such file or directory\nz.txt: NEW\n7 files: 5 OK, 0 FAILED, 1 missing, 0 moved, 1 new\n",
       1},
      {"names with a line break and a backslash",
       [](const TTempFolder& d, const TTempFolder&) {
         Move(d, u"odd\nna\\me"_qs, u"plain"_qs);
         Move(d, u"b.txt"_qs, u"b\nc.txt"_qs);
       },
       ".hidden: OK\na.txt: OK\nphotos/1.jpg: OK\nphotos/2.jpg: OK\n"
       "\\b.txt: MOVED to b\\nc.txt\n\\odd\\nna\\\\me: MOVED to plain\n"
       "6 files: 4 OK, 0 FAILED, 0 missing, 2 moved, 0 new\n",
       1},
      // A link to a file is a file, as -c reads a name through it; a link to a folder leads
      // out of the tree, or into it again, and is not walked.
      {"links",
       [](const TTempFolder& d, const TTempFolder& outside) {
         outside.Write(u"big.iso"_qs, QByteArray("iso"));
         Link(outside.PathOf({}), d.PathOf(u"outside-link"_qs));
         Link(d.PathOf(u"photos"_qs), d.PathOf(u"photos-link"_qs));
         Link(d.PathOf(u"a.txt"_qs), d.PathOf(u"a-link"_qs));
       },
       kAllOk + "a-link: NEW\n7 files: 6 OK, 0 FAILED, 0 missing, 0 moved, 1 new\n", 1},
  };
  for (const TAuditCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TTempFolder tree, outside;
    const std::optional<QString> list = MakeTree(tree);
    if (!list) GTEST_SKIP() << "sha256sum is not installed";
    c.Change(tree, outside);
    const TCliResult r = RunVelkCli({u"-c"_qs, u"SHA256SUMS"_qs, u"--audit"_qs}, tree.PathOf({}));
    EXPECT_EQ(r.Out.toStdString(), c.Out.toStdString());
    EXPECT_EQ(r.Exit, c.Exit) << r.Err.constData();
    // A missing file is said on standard error as -c says it; nothing else is.
    EXPECT_EQ(r.Err.toStdString(), c.Out.contains("No such file") ? "velk-cli: a.txt: No such file or directory\n" : "");
  }
}

// A list of some of the files: --ignore-new drops the new ones, but not the moves found among
// them; --audit-dir walks other folders, named as given when outside the list's; --quiet and
// --status report as with -c.
TEST(Audit, SwitchesAsWithCheck) {
  const TTempFolder tree;
  if (!MakeTree(tree)) GTEST_SKIP() << "sha256sum is not installed";
  tree.Write(u"notes.txt"_qs, QByteArray("not listed"));
  const QString folder = tree.PathOf({});
  const QStringList audit = {u"-c"_qs, u"SHA256SUMS"_qs, u"--audit"_qs};

  const TCliResult someOnly = RunVelkCli(audit + QStringList{u"--ignore-new"_qs}, folder);
  EXPECT_EQ(someOnly.Exit, 0);
  EXPECT_EQ(someOnly.Out.toStdString(),
            (kAllOk + "6 files: 6 OK, 0 FAILED, 0 missing, 0 moved, 0 new\n").toStdString());

  Move(tree, u"a.txt"_qs, u"photos/a.txt"_qs);
  const TCliResult moved = RunVelkCli(audit + QStringList{u"--ignore-new"_qs, u"--quiet"_qs}, folder);
  EXPECT_EQ(moved.Exit, 1);
  EXPECT_EQ(moved.Out.toStdString(), "a.txt: MOVED to photos/a.txt\n");
  EXPECT_EQ(moved.Err.toStdString(), "velk-cli: SHA256SUMS: 6 files: 5 OK, 0 FAILED, 0 missing, 1 moved, 0 new\n");

  const TCliResult status = RunVelkCli(audit + QStringList{u"--status"_qs}, folder);
  EXPECT_EQ(status.Exit, 1);
  EXPECT_EQ(status.Out, "");
  EXPECT_EQ(status.Err, "");

  // Only photos/ is walked: notes.txt is not met, a.txt is found there.
  const TCliResult photos = RunVelkCli(audit + QStringList{u"--audit-dir"_qs, u"photos"_qs, u"--quiet"_qs}, folder);
  EXPECT_EQ(photos.Exit, 1);
  EXPECT_EQ(photos.Out.toStdString(), "a.txt: MOVED to photos/a.txt\n");

  // A folder beside the list's, walked with the list's own: named as given from where
  // velk-cli runs.
  const TTempFolder top;
  ASSERT_TRUE(QDir().rename(folder, top.PathOf(u"data"_qs)));
  Move(top, u"data/photos/a.txt"_qs, u"spare/a.txt"_qs);
  top.Write(u"spare/b.txt"_qs, QByteArray("bravo"));
  const TCliResult beside = RunVelkCli({u"-c"_qs, u"data/SHA256SUMS"_qs, u"--audit"_qs, u"--audit-dir"_qs, u"spare"_qs,
                                        u"--audit-dir"_qs, u"data"_qs, u"--quiet"_qs},
                                       top.PathOf({}));
  EXPECT_EQ(beside.Exit, 1);
  EXPECT_EQ(beside.Out.toStdString(), "a.txt: MOVED to spare/a.txt\nspare/b.txt: NEW\nnotes.txt: NEW\n");
}

// Names as people write them in lists: "./a.txt" (find . -exec sha256sum), a name through a link
// to a folder, a list checked from another folder. Each names its file: none of them is new.
TEST(Audit, ANameWrittenAnotherWayStillNamesItsFile) {
  const TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("alpha"));
  dir.Write(u"photos/1.jpg"_qs, QByteArray("one"));
  dir.Write(u"photos/2.jpg"_qs, QByteArray("two"));
  Link(dir.PathOf(u"photos"_qs), dir.PathOf(u"pictures"_qs));
  const std::optional<QByteArray> made =
      test::ToolOutput(u"sha256sum"_qs, {u"./a.txt"_qs, u"photos//1.jpg"_qs, u"pictures/2.jpg"_qs}, dir.PathOf({}));
  if (!made) GTEST_SKIP() << "sha256sum is not installed";
  dir.Write(u"SHA256SUMS"_qs, *made);
  const TCliResult r = RunVelkCli({u"-c"_qs, dir.PathOf(u"SHA256SUMS"_qs), u"--audit"_qs});
  EXPECT_EQ(r.Exit, 0) << r.Err.constData();
  EXPECT_EQ(r.Out.toStdString(),
            "./a.txt: OK\nphotos//1.jpg: OK\npictures/2.jpg: OK\n3 files: 3 OK, 0 FAILED, 0 missing, 0 moved, 0 new\n");
}

// A b3sum list: a move is found with BLAKE3, which the list's digests name.
TEST(Audit, AB3sumListFindsMovesWithItsOwnAlgorithm) {
  const TTempFolder tree;
  if (!MakeTree(tree, u"b3sum"_qs, u"B3SUMS"_qs)) GTEST_SKIP() << "b3sum is not installed";
  Move(tree, u"photos/2.jpg"_qs, u"2.jpg"_qs);
  const TCliResult r = RunVelkCli({u"-c"_qs, u"B3SUMS"_qs, u"--audit"_qs, u"--quiet"_qs}, tree.PathOf({}));
  EXPECT_EQ(r.Exit, 1);
  EXPECT_EQ(r.Out.toStdString(), "photos/2.jpg: MOVED to 2.jpg\n");
}

// The window's settings in the folder audited (a configuration folder inside a home folder's
// list) are VELK's, not the user's files.
TEST(Audit, VelksSettingsAreNotNew) {
  const TTempFolder tree;
  if (!MakeTree(tree)) GTEST_SKIP() << "sha256sum is not installed";
  tree.Write(u"config/VELK/velk.cfg"_qs, QByteArray("[settings]\n"));
  tree.Write(u"config/VELK/other.cfg"_qs, QByteArray("x"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(u"XDG_CONFIG_HOME"_qs, tree.PathOf(u"config"_qs));
  const std::optional<TCliResult> r = test::RunTool(qEnvironmentVariable("VELK_CLI"),
                                                    {u"-c"_qs, u"SHA256SUMS"_qs, u"--audit"_qs, u"--quiet"_qs},
                                                    tree.PathOf({}), environment);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Out.toStdString(), "config/VELK/other.cfg: NEW\n");
}

// A folder the walk cannot read is said, and the audit does not pass.
TEST(Audit, AFolderThatCannotBeReadIsSaid) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  const TTempFolder tree;
  if (!MakeTree(tree)) GTEST_SKIP() << "sha256sum is not installed";
  const QString locked = tree.MakeFolder(u"locked"_qs);
  tree.Write(u"locked/x"_qs, QByteArray("x"));
  ASSERT_EQ(chmod(NativeFromPath(locked).constData(), 0), 0);
  const TCliResult r = RunVelkCli({u"-c"_qs, u"SHA256SUMS"_qs, u"--audit"_qs, u"--quiet"_qs}, tree.PathOf({}));
  chmod(NativeFromPath(locked).constData(), 0700);
  EXPECT_EQ(r.Exit, 1);
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(r.Err.toStdString(), "velk-cli: locked: Permission denied\n");
}

TEST(Audit, UsageErrors) {
  const TTempFolder tree;
  if (!MakeTree(tree)) GTEST_SKIP() << "sha256sum is not installed";
  const QString folder = tree.PathOf({});
  const QStringList wrong[] = {
      {u"--audit"_qs, u"a.txt"_qs},
      {u"-c"_qs, u"SHA256SUMS"_qs, u"--ignore-new"_qs},
      {u"-c"_qs, u"SHA256SUMS"_qs, u"--audit"_qs, u"--audit-dir"_qs, u"no such folder"_qs},
      {u"-c"_qs, u"--audit"_qs},  // the list on standard input: no folder to walk
  };
  for (const QStringList& args : wrong) {
    SCOPED_TRACE(args.join(u' ').toStdString());
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setStandardInputFile(tree.PathOf(u"SHA256SUMS"_qs));
    p.start(qEnvironmentVariable("VELK_CLI"), args);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_EQ(p.readAllStandardOutput(), "");
  }
  // With a folder to walk, a list on standard input is audited; the file it is read from is not
  // new (the names of its signatures are not known).
  QFile::remove(tree.PathOf(u"SHA256SUMS.asc"_qs));
  QFile::remove(tree.PathOf(u"SHA256SUMS.minisig"_qs));
  QProcess piped;
  piped.setWorkingDirectory(folder);
  piped.setStandardInputFile(tree.PathOf(u"SHA256SUMS"_qs));
  piped.start(qEnvironmentVariable("VELK_CLI"), {u"-c"_qs, u"--audit"_qs, u"--audit-dir"_qs, u"."_qs, u"--quiet"_qs});
  ASSERT_TRUE(piped.waitForFinished(60000));
  EXPECT_EQ(piped.exitCode(), 0) << piped.readAllStandardError().constData();
  EXPECT_EQ(piped.readAllStandardOutput(), "");
}

}  // namespace
}  // namespace velk

// velk-cli -c reads a list's relative names from the list's folder, and a name that names
// nothing there from the current folder, where sha256sum -c reads it: a list made as
// "sha256sum sub/a.txt > sub/list" checks from the folder it was made in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "cli_process.h"
#include "support/temp_files.h"

namespace velk {
namespace {

using test::RunVelkCli;
using test::TCliResult;

// sha256sum's lines for `names`, run in `folder`; none when it is not installed.
std::optional<QByteArray> Sha256sum(const QStringList& names, const QString& folder) {
  return test::ToolOutput(u"sha256sum"_qs, names, folder);
}

TEST(NamesFromCurrentFolder, AListMadeFromTheCurrentFolderChecksThere) {
  test::TTempFolder dir;
  dir.Write(u"sub/a.txt"_qs, QByteArray("a"));
  dir.Write(u"sub/b.txt"_qs, QByteArray("b"));
  const std::optional<QByteArray> made = Sha256sum({u"sub/a.txt"_qs, u"sub/b.txt"_qs}, dir.PathOf({}));
  if (!made) GTEST_SKIP() << "sha256sum is not installed";
  dir.Write(u"sub/list.sha256"_qs, *made);
  dir.Write(u"sub/b.txt"_qs, QByteArray("changed"));

  // Each line names the file as it is typed from here; the verdicts are of those files.
  const TCliResult r = RunVelkCli({u"-c"_qs, u"sub/list.sha256"_qs}, dir.PathOf({}));
  EXPECT_EQ(r.Exit, 1);
  EXPECT_EQ(r.Out, "sub/a.txt: OK\nsub/b.txt: FAILED\n2 files: 1 OK, 1 FAILED, 0 could not be read\n");
  EXPECT_EQ(r.Err, "");

  // --ignore-missing keeps them, and -o writes the names that find the same files again.
  const TCliResult kept = RunVelkCli(
      {u"-c"_qs, u"sub/list.sha256"_qs, u"--ignore-missing"_qs, u"-o"_qs, u"again.sha256"_qs}, dir.PathOf({}));
  EXPECT_EQ(kept.Out, r.Out);
  QFile again(dir.PathOf(u"again.sha256"_qs));
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  const QByteArray written = again.readAll();
  EXPECT_TRUE(written.contains(" *sub/a.txt\r\n")) << written.constData();
  EXPECT_TRUE(written.contains(" *sub/b.txt\r\n")) << written.constData();
}

// Names are placed one by one as their folders change: a folder the current one lacks is asked
// about once for its names, and a folder both have still finds each name where it is.
TEST(NamesFromCurrentFolder, EachNameIsPlacedAsItsFolderChanges) {
  test::TTempFolder dir;
  const QStringList names = {u"one/a.txt"_qs, u"two/b.txt"_qs, u"one/c.txt"_qs, u"three/d.txt"_qs};
  for (const QString& name : names) dir.Write(u"here/"_qs + name, name.toUtf8());
  const std::optional<QByteArray> made = Sha256sum(names, dir.PathOf(u"here"_qs));
  if (!made) GTEST_SKIP() << "sha256sum is not installed";
  dir.Write(u"lists/list.sha256"_qs, *made);
  // Only beside the list: one/a.txt, and three/d.txt in a folder the current one lacks; the
  // others only from the current folder.
  dir.Write(u"lists/one/a.txt"_qs, QByteArray("one/a.txt"));
  dir.Write(u"lists/three/d.txt"_qs, QByteArray("three/d.txt"));
  ASSERT_TRUE(QFile::remove(dir.PathOf(u"here/one/a.txt"_qs)));
  ASSERT_TRUE(QDir(dir.PathOf(u"here/three"_qs)).removeRecursively());

  const TCliResult r = RunVelkCli({u"-c"_qs, u"../lists/list.sha256"_qs}, dir.PathOf(u"here"_qs));
  EXPECT_EQ(r.Exit, 0) << r.Err.constData();
  EXPECT_EQ(r.Out, "one/a.txt: OK\ntwo/b.txt: OK\none/c.txt: OK\nthree/d.txt: OK\n"
                   "4 files: 4 OK, 0 FAILED, 0 could not be read\n");
  EXPECT_EQ(r.Err, "");
}

// A list that does not say its algorithm is told it by its files, found where the check reads
// them: b3sum's digests have the length of SHA-256's.
TEST(NamesFromCurrentFolder, ABareListIsToldItsAlgorithmByTheFilesFoundHere) {
  test::TTempFolder dir;
  dir.Write(u"sub/a.txt"_qs, QByteArray("a"));
  const std::optional<QByteArray> made = test::ToolOutput(u"b3sum"_qs, {u"sub/a.txt"_qs}, dir.PathOf({}));
  if (!made) GTEST_SKIP() << "b3sum is not installed";
  dir.Write(u"sub/list"_qs, *made);

  const TCliResult r = RunVelkCli({u"-c"_qs, u"sub/list"_qs}, dir.PathOf({}));
  EXPECT_EQ(r.Exit, 0) << r.Err.constData();
  EXPECT_EQ(r.Out, "sub/a.txt: OK\n1 file: 1 OK, 0 FAILED, 0 could not be read\n");
}

// Both folders hold the name: the file beside the list is checked, and standard error says
// which one was. Checked from the list's own folder, there is one file and nothing to say.
TEST(NamesFromCurrentFolder, TheListsFolderWinsAndSaysSo) {
  test::TTempFolder dir;
  dir.Write(u"sub/x.txt"_qs, QByteArray("beside the list"));
  dir.Write(u"x.txt"_qs, QByteArray("in the current folder"));
  const std::optional<QByteArray> made = Sha256sum({u"x.txt"_qs}, dir.PathOf(u"sub"_qs));
  if (!made) GTEST_SKIP() << "sha256sum is not installed";
  dir.Write(u"sub/list.sha256"_qs, *made);

  const TCliResult fromAbove = RunVelkCli({u"-c"_qs, u"sub/list.sha256"_qs}, dir.PathOf({}));
  EXPECT_EQ(fromAbove.Exit, 0);
  EXPECT_EQ(fromAbove.Out, "x.txt: OK\n1 file: 1 OK, 0 FAILED, 0 could not be read\n");
  EXPECT_EQ(fromAbove.Err,
            "velk-cli: x.txt: the file beside the list was checked (sub/x.txt), not the one in the current folder\n");

  const TCliResult fromBeside = RunVelkCli({u"-c"_qs, u"list.sha256"_qs}, dir.PathOf(u"sub"_qs));
  EXPECT_EQ(fromBeside.Out, fromAbove.Out);
  EXPECT_EQ(fromBeside.Err, "");
}

// Names the current folder must not answer for: each row's verdict is that of the file the
// list means, or today's error, never that of a file of the same name elsewhere.
TEST(NamesFromCurrentFolder, NoOtherFileAnswersForAName) {
  test::TTempFolder dir;
  dir.Write(u"here/loop"_qs, QByteArray("l"));
  dir.Write(u"here/a.txt"_qs, QByteArray("a"));
  dir.Write(u"here/ lead"_qs, QByteArray("listed"));
  // A name the list's folder holds but the system cannot reach (a link to itself) is that file.
  dir.MakeFolder(u"there"_qs);
  ASSERT_TRUE(QFile::link(u"loop"_qs, dir.PathOf(u"there/loop"_qs)));
  const std::optional<QByteArray> made =
      Sha256sum({u"loop"_qs, u" lead"_qs, dir.PathOf(u"here/a.txt"_qs)}, dir.PathOf(u"here"_qs));
  if (!made) GTEST_SKIP() << "sha256sum is not installed";
  // " lead" changed since; "lead", a name the list never wrote, holds what it held.
  dir.Write(u"here/ lead"_qs, QByteArray("changed"));
  dir.Write(u"here/lead"_qs, QByteArray("listed"));
  // "gone" names nothing anywhere; the full name is the same file from any folder.
  const QByteArray gone = made->first(64) + "  gone\n";
  dir.Write(u"there/list.sha256"_qs, *made + gone);

  const TCliResult r = RunVelkCli({u"-c"_qs, dir.PathOf(u"there/list.sha256"_qs)}, dir.PathOf(u"here"_qs));
  EXPECT_EQ(r.Exit, 1);
  EXPECT_EQ(r.Out, "loop: Too many levels of symbolic links\n lead: FAILED\n" + dir.PathOf(u"here/a.txt"_qs).toUtf8() +
                       ": OK\ngone: No such file or directory\n4 files: 1 OK, 1 FAILED, 2 could not be read\n");
  EXPECT_FALSE(r.Err.contains("current folder")) << r.Err.constData();
}

}  // namespace
}  // namespace velk

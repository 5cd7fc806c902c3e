// File names Linux allows and Windows does not, through velk-cli's lists and GNU sha256sum's,
// both ways: every file must be verified, and never the wrong one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>

#include "cli_process.h"
#include "platform/native_path.h"
#include "support/temp_files.h"

namespace velk {
namespace {

using test::RunVelkCli;
using test::TCliResult;

struct THostileName {
  const char* why;
  QByteArray bytes;
};

const THostileName kNames[] = {
    {"a line break (and a file named like its first line)", "a\nb"},
    {"the file the line break's first line names", "a"},
    {"a carriage return", "c\rd"},
    {"a backslash", "back\\slash"},
    {"a backslash and n, no line break", "lit\\n"},
    {"an asterisk inside", "i*j"},
    {"a leading blank", " lead"},
    {"a trailing blank", "trail "},
    {"a tab", "tab\there"},
    {"bytes that are no UTF-8", "caf\xE9"},
};

void WriteFile(const QByteArray& path, const QByteArray& contents) {
  const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << path.constData();
  ASSERT_EQ(write(fd, contents.constData(), size_t(contents.size())), contents.size());
  close(fd);
}

// Runs a shell command in `folder`; false when there is no shell or sha256sum.
bool Shell(const QString& folder, const QString& command) {
  QProcess p;
  p.setWorkingDirectory(folder);
  p.start(u"sh"_qs, {u"-c"_qs, command});
  return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class HostileNames : public testing::Test {
 protected:
  void SetUp() override {
    for (const THostileName& name : kNames)
      // "a" and "a\nb" start alike, so only the right file can verify each line.
      WriteFile(NativeFromPath(Data) + '/' + name.bytes, name.bytes == "a" ? "same" : "same" + name.bytes);
    if (!Shell(Data, u"sha256sum --version"_qs)) GTEST_SKIP() << "sha256sum is not installed";
  }

  // velk-cli -c: every file OK, and after `changed` was changed, that one alone FAILED.
  void ExpectAllVerified(const QString& list, const QByteArray& changed) {
    TCliResult r = RunVelkCli({u"-c"_qs, list});
    EXPECT_EQ(r.Exit, 0) << r.Out.constData() << r.Err.constData();
    EXPECT_TRUE(r.Out.endsWith("10 files: 10 OK, 0 FAILED, 0 could not be read\n")) << r.Out.constData();

    WriteFile(NativeFromPath(Data) + '/' + changed, "changed");
    r = RunVelkCli({u"-c"_qs, list});
    EXPECT_EQ(r.Exit, 1);
    EXPECT_TRUE(r.Out.endsWith("10 files: 9 OK, 1 FAILED, 0 could not be read\n")) << r.Out.constData();
    EXPECT_TRUE(r.Out.contains("a\\nb: FAILED\n")) << r.Out.constData();
  }

  // Qt cannot name the file that is no UTF-8, so the temporary folder could not remove it.
  void TearDown() override {
    for (const THostileName& name : kNames) unlink((NativeFromPath(Data) + '/' + name.bytes).constData());
  }

  test::TTempFolder Dir;
  QString Data = Dir.MakeFolder(u"data"_qs);
};

TEST_F(HostileNames, VelkListThroughVelkAndSha256sum) {
  const TCliResult written = RunVelkCli({u"-o"_qs, u"velk.sha256"_qs, u"."_qs}, Data);
  ASSERT_EQ(written.Exit, 0) << written.Err.constData();
  EXPECT_TRUE(Shell(Data, u"sha256sum --quiet -c velk.sha256 2>/dev/null"_qs));
  ExpectAllVerified(Data + u"/velk.sha256"_qs, "a\nb");
  EXPECT_FALSE(Shell(Data, u"sha256sum --quiet -c velk.sha256 2>/dev/null"_qs));  // the real tool sees it too
}

TEST_F(HostileNames, Sha256sumListsThroughVelk) {
  for (const char* mode : {"--text", "--binary"}) {
    SCOPED_TRACE(mode);
    const QString list = QStringLiteral("gnu%1.sha256").arg(mode);
    ASSERT_TRUE(Shell(Data, QStringLiteral("sha256sum %1 -- * > ../l && mv ../l %2").arg(QLatin1StringView(mode), list)));
    ExpectAllVerified(Data + u'/' + list, "a\nb");
    WriteFile(NativeFromPath(Data) + "/a\nb", "samea\nb");
    QFile::remove(Data + u'/' + list);
  }
}

// Lines velk-cli prints name each file once, however its name is made.
TEST_F(HostileNames, PrintedLinesCannotBeForged) {
  const TCliResult r = RunVelkCli({u"-a"_qs, u"crc-32"_qs, u"."_qs}, Data);
  ASSERT_EQ(r.Exit, 0);
  EXPECT_EQ(r.Out.count('\n'), 10);
  EXPECT_TRUE(r.Out.contains("  ./a\\nb\n"));
  EXPECT_TRUE(r.Out.contains("  ./c\\rd\n"));
}

// Files whose names differ from others' only by blanks at an end or a leading "*": a list names
// one, a look-alike holds its old contents, and the file it names changed. Only FAILED is true.
TEST(LookAlikeNames, TheNameAsWrittenIsChecked) {
  test::TTempFolder dir;
  const QString data = dir.MakeFolder(u"data"_qs);
  const QByteArray folder = NativeFromPath(data) + '/';
  const QByteArray names[] = {" lead", "trail ", "*report"};
  for (const QByteArray& name : names) WriteFile(folder + name, "old " + name);
  ASSERT_EQ(RunVelkCli({u"-o"_qs, u"velk.sha256"_qs, u"--"_qs, u" lead"_qs, u"trail "_qs, u"*report"_qs}, data).Exit, 0);
  if (!Shell(data, u"sha256sum -- ' lead' 'trail ' '*report' > gnu.sha256"_qs)) GTEST_SKIP() << "no sha256sum";
  for (const QByteArray& name : names) {
    WriteFile(folder + name.trimmed().sliced(name.startsWith('*') ? 1 : 0), "old " + name);
    WriteFile(folder + name, "changed");
  }
  for (const char* list : {"velk.sha256", "gnu.sha256"}) {
    SCOPED_TRACE(list);
    const TCliResult r = RunVelkCli({u"-c"_qs, QString::fromLatin1(list)}, data);
    EXPECT_EQ(r.Exit, 1);
    EXPECT_TRUE(r.Out.endsWith("3 files: 0 OK, 3 FAILED, 0 could not be read\n")) << r.Out.constData();
  }
  EXPECT_FALSE(Shell(data, u"sha256sum --quiet -c gnu.sha256 2>/dev/null"_qs));  // the tool agrees
}

}  // namespace
}  // namespace velk

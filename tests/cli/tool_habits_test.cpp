// velk-cli as scripts use sha256sum and b3sum: their output form, standard input, lines as
// files finish, errors on standard error, and names shown safely on a terminal.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <optional>

#include "cli_process.h"
#include "core/algorithm_catalogue.h"
#include "lists/list_writer.h"
#include "support/pattern.h"
#include "support/temp_files.h"

namespace velk {
namespace {

using test::RunVelkCli;
using test::TCliResult;

QByteArray Sha256Hex(const QByteArray& data) { return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex(); }

// Runs `program` in `folder`, feeding `input` to its standard input; exit -1 when it is not
// installed.
TCliResult RunWithInput(const QString& program, const QStringList& args, const QString& folder, const QByteArray& input) {
  return test::RunTool(program, args, folder, QProcessEnvironment::systemEnvironment(), input)
      .value_or(TCliResult{-1, {}, {}});
}

QString VelkCli() { return qEnvironmentVariable("VELK_CLI"); }

// Every algorithm the window offers the GNU list for is checked by a common tool in that form.
TEST(ToolHabits, EveryGnuListAlgorithmIsReadByItsTool) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("hello world\n"));
  int checked = 0;
  for (int algorithm = 0; algorithm < kAlgorithmCount; ++algorithm) {
    if (!GnuListApplies({TAlgorithm(algorithm), enHex})) continue;
    const QString name = AlgorithmName(algorithm);
    SCOPED_TRACE(name.toStdString());
    const TCliResult ours = RunVelkCli({u"--gnu"_qs, u"-a"_qs, name, u"-o"_qs, u"sums"_qs, u"a.txt"_qs}, dir.PathOf({}));
    ASSERT_EQ(ours.Exit, 0) << ours.Err.constData();
    const QString tool = name.startsWith(u"SHA-") ? u"sha"_qs + name.mid(4).replace(u'-', QString()) + u"sum"_qs
                         : name == u"MD5"                         ? u"md5sum"_qs
                         : name.startsWith(u"BLAKE2b")            ? u"b2sum"_qs
                         : name == u"BLAKE3"                      ? u"b3sum"_qs
                         : name.startsWith(u"xxHash")             ? u"xxhsum"_qs
                                                                  : u"rhash"_qs;
    const TCliResult theirs = RunWithInput(tool, {u"-c"_qs, u"sums"_qs}, dir.PathOf({}), {});
    if (theirs.Exit < 0) continue;  // the tool is not installed
    EXPECT_EQ(theirs.Exit, 0) << tool.toStdString() << ": " << theirs.Out.constData() << theirs.Err.constData();
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "none of the tools is installed";
}

TEST(ToolHabits, GnuFormIsWhatTheToolsWriteAndRead) {
  test::TTempFolder dir;
  // A CR is written differently by the two tools: sha256sum escapes it, b3sum does not.
  const QStringList names = {u"a.txt"_qs, u"back\\slash"_qs, u"new\nline"_qs, u"car\rriage"_qs,
                             u"\rfirst"_qs, u"all\\\r\nof"_qs, u"sub/d.bin"_qs};
  for (const QString& name : names) dir.Write(name, name.toUtf8());
  dir.Write(names.back(), test::CyclePattern(3 << 20));
  struct Tool { const char* algorithm; QString program; QString listName; };
  for (const Tool& tool : {Tool{"sha256", u"sha256sum"_qs, u"SHA256SUMS"_qs}, Tool{"b3", u"b3sum"_qs, u"B3SUMS"_qs}}) {
    SCOPED_TRACE(tool.algorithm);
    const TCliResult theirs = RunWithInput(tool.program, names, dir.PathOf({}), {});
    if (theirs.Exit < 0) GTEST_SKIP() << tool.program.toStdString() << " is not installed";
    const TCliResult ours =
        RunVelkCli(QStringList{u"--gnu"_qs, u"-a"_qs, QString::fromLatin1(tool.algorithm)} + names + QStringList{u"gone"_qs},
                   dir.PathOf({}));
    // Byte for byte the tool's own output; the missing file only on standard error.
    EXPECT_EQ(ours.Out, theirs.Out);
    EXPECT_EQ(ours.Exit, 1);
    EXPECT_EQ(ours.Err, "velk-cli: gone: No such file or directory\n");
    // -o writes the same lines.
    const QStringList toFile = QStringList{u"--gnu"_qs, u"-a"_qs, QString::fromLatin1(tool.algorithm), u"-o"_qs, u"sums"_qs} + names;
    EXPECT_EQ(RunVelkCli(toFile, dir.PathOf({})).Exit, 0);
    QFile sums(dir.PathOf(u"sums"_qs));
    ASSERT_TRUE(sums.open(QIODevice::ReadOnly));
    EXPECT_EQ(sums.readAll(), theirs.Out);
    const TCliResult checked = RunWithInput(tool.program, {u"-c"_qs, u"sums"_qs}, dir.PathOf({}), {});
    EXPECT_EQ(checked.Exit, 0) << checked.Out.constData() << checked.Err.constData();
    // And the tool's own list is read back by velk-cli.
    dir.Write(tool.listName, theirs.Out);
    const TCliResult ownChecked = RunVelkCli({u"-c"_qs, tool.listName}, dir.PathOf({}));
    EXPECT_EQ(ownChecked.Exit, 0) << ownChecked.Out.constData() << ownChecked.Err.constData();
    EXPECT_TRUE(ownChecked.Out.endsWith("7 files: 7 OK, 0 FAILED, 0 could not be read\n"))
        << ownChecked.Out.constData();
  }
}

// What velk-cli prints by default is what the tool prints, byte for byte, so a published digest
// is found in it with grep; --format gnu and --gnu say the same. Names with a backslash or a line
// break are escaped as each tool escapes them.
TEST(ToolHabits, DefaultLinesAreTheToolsLines) {
  test::TTempFolder dir;
  const QStringList names = {u"a.txt"_qs, u"two words"_qs, u"back\\slash"_qs, u"new\nline"_qs};
  for (const QString& name : names) dir.Write(name, name.toUtf8());
  struct Tool { const char* algorithm; QString program; };
  int compared = 0;
  for (const Tool& tool : {Tool{"sha256", u"sha256sum"_qs}, Tool{"b3", u"b3sum"_qs}, Tool{"md5", u"md5sum"_qs}}) {
    const std::optional<QByteArray> theirs = test::ToolOutput(tool.program, names, dir.PathOf({}));
    if (!theirs) continue;  // not installed
    ++compared;
    for (const QStringList& form : {QStringList{}, QStringList{u"--format"_qs, u"gnu"_qs}, QStringList{u"--gnu"_qs}}) {
      const QStringList args = QStringList{u"-a"_qs, QString::fromLatin1(tool.algorithm)} + form + names;
      SCOPED_TRACE(args.join(u' ').toStdString());
      const TCliResult ours = RunVelkCli(args, dir.PathOf({}));
      EXPECT_EQ(ours.Exit, 0) << ours.Err.constData();
      EXPECT_EQ(ours.Out, *theirs);
    }
  }
  if (compared == 0) GTEST_SKIP() << "none of the tools is installed";
}

// --format velk prints the window's lines: upper-case hex, " *", and a line for a file that
// could not be read; with -e the window's form is the default, the tools having none.
TEST(ToolHabits, WindowFormOnRequest) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  struct Case { QStringList args; QByteArray out; };
  const Case cases[] = {
      {{u"--format"_qs, u"velk"_qs, u"a.txt"_qs, u"gone"_qs},
       Sha256Hex("123456789").toUpper() + " *a.txt\n; gone: No such file or directory\n"},
      {{u"--format=velk"_qs, u"--lowercase"_qs, u"a.txt"_qs}, Sha256Hex("123456789") + " *a.txt\n"},
      {{u"-e"_qs, u"base64"_qs, u"a.txt"_qs},
       QCryptographicHash::hash("123456789", QCryptographicHash::Sha256).toBase64() + " *a.txt\n"},
  };
  for (const Case& c : cases) {
    const TCliResult r = RunVelkCli(c.args, dir.PathOf({}));
    EXPECT_EQ(r.Out, c.out) << c.args.join(u' ').toStdString();
  }
}

// -o writes the window's list, unless --format gnu asks for the tools' lines or the name is a
// SUMS name, which promises the list the tool checks (as typing it in Save As chooses it); a SUMS
// name of another algorithm is refused, as Save As refuses it.
TEST(ToolHabits, OutputFileFormFollowsItsName) {
  test::TTempFolder dir;
  const QStringList names = {u"a.txt"_qs, u"back\\slash"_qs};
  for (const QString& name : names) dir.Write(name, name.toUtf8());
  const std::optional<QByteArray> sha256 = test::ToolOutput(u"sha256sum"_qs, names, dir.PathOf({}));
  if (!sha256) GTEST_SKIP() << "sha256sum is not installed";
  const std::optional<QByteArray> b3 = test::ToolOutput(u"b3sum"_qs, names, dir.PathOf({}));
  struct Case {
    const char* why;
    QStringList args;  // before the names
    QString file;
    std::optional<QByteArray> tools;  // the tool's lines, or none for the window's list
  };
  const Case cases[] = {
      {"a list extension: the window's list", {}, u"out.sha256"_qs, std::nullopt},
      {"a SUMS name: the tool's list", {}, u"SHA256SUMS"_qs, sha256},
      {"a SUMS name in lower case with .txt", {u"-a"_qs, u"b3"_qs}, u"b3sums.txt"_qs, b3},
      {"--format gnu under any name", {u"--format"_qs, u"gnu"_qs}, u"out.sha256"_qs, sha256},
      {"--format velk under a SUMS name", {u"--format"_qs, u"velk"_qs}, u"SHA256SUMS"_qs, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    if (c.args.contains(u"b3"_qs) && !b3) continue;  // b3sum is not installed
    const TCliResult r = RunVelkCli(c.args + QStringList{u"-o"_qs, c.file} + names, dir.PathOf({}));
    ASSERT_EQ(r.Exit, 0) << r.Err.constData();
    QFile written(dir.PathOf(c.file));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    if (c.tools) {
      EXPECT_EQ(bytes, *c.tools);
    } else {
      EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF; SHA-256 generated by VELK")) << bytes.constData();
      EXPECT_TRUE(bytes.contains(Sha256Hex("a.txt").toUpper() + " *a.txt\r\n")) << bytes.constData();
    }
  }
  const TCliResult refused = RunVelkCli(QStringList{u"-o"_qs, u"B3SUMS"_qs} + names, dir.PathOf({}));
  EXPECT_EQ(refused.Exit, 2);
  EXPECT_TRUE(refused.Err.contains("B3SUMS names a list of BLAKE3 digests, not of SHA-256")) << refused.Err.constData();
  EXPECT_FALSE(QFile::exists(dir.PathOf(u"B3SUMS"_qs)));
}

// -o under a SUMS name gets the tools' lines when checking too: the digests the files have now, a
// changed one's among them. Names are written relative to the written file's folder, as the
// window's list writes them, however they were given (as a list in another folder wrote them, or
// on the command line), so the tool reads the right files from there. A SUMS name of another
// algorithm than the list's is refused before anything is checked.
TEST(ToolHabits, SumsOutputNamesTheFilesFromItsOwnFolder) {
  test::TTempFolder dir;
  const QStringList names = {u"a.txt"_qs, u"b.txt"_qs};
  for (const QString& name : names) dir.Write(u"sub/"_qs + name, name.toUtf8());
  const std::optional<QByteArray> before = test::ToolOutput(u"sha256sum"_qs, names, dir.PathOf(u"sub"_qs));
  if (!before) GTEST_SKIP() << "sha256sum is not installed";
  dir.Write(u"sub/list.sha256"_qs, *before);
  dir.Write(u"sub/b.txt"_qs, "changed");
  const QStringList fromAbove = {u"sub/a.txt"_qs, u"sub/b.txt"_qs};
  const std::optional<QByteArray> above = test::ToolOutput(u"sha256sum"_qs, fromAbove, dir.PathOf({}));
  const std::optional<QByteArray> inside = test::ToolOutput(u"sha256sum"_qs, names, dir.PathOf(u"sub"_qs));
  ASSERT_TRUE(above && inside);
  auto written = [&](const QString& name) {
    QFile file(dir.PathOf(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(not written)");
  };

  const TCliResult checked =
      RunVelkCli({u"-c"_qs, u"sub/list.sha256"_qs, u"-o"_qs, u"SHA256SUMS"_qs}, dir.PathOf({}));
  EXPECT_EQ(checked.Exit, 1) << checked.Err.constData();
  EXPECT_EQ(written(u"SHA256SUMS"_qs), *above);
  const TCliResult hashed = RunVelkCli(QStringList{u"-o"_qs, u"sub/SHA256SUMS"_qs} + fromAbove, dir.PathOf({}));
  EXPECT_EQ(hashed.Exit, 0) << hashed.Err.constData();
  EXPECT_EQ(written(u"sub/SHA256SUMS"_qs), *inside);

  const TCliResult refused = RunVelkCli({u"-c"_qs, u"sub/list.sha256"_qs, u"-o"_qs, u"B3SUMS"_qs}, dir.PathOf({}));
  EXPECT_EQ(refused.Exit, 2);
  EXPECT_TRUE(refused.Err.contains("B3SUMS names a list of BLAKE3 digests, not of SHA-256")) << refused.Err.constData();
  EXPECT_FALSE(refused.Out.contains("OK")) << refused.Out.constData();
  EXPECT_FALSE(QFile::exists(dir.PathOf(u"B3SUMS"_qs)));
}

// With no path, standard input is hashed when it is not a terminal, named "-" as sha256sum names
// it; on a terminal, no path stays a usage error rather than a wait for typed input.
TEST(ToolHabits, NoPathReadsStandardInputUnlessATerminal) {
  test::TTempFolder dir;
  const QByteArray piped = QByteArray(100000, 'p');
  const QByteArray expected = Sha256Hex(piped) + "  -\n";
  const TCliResult theirs = RunWithInput(u"sha256sum"_qs, {}, dir.PathOf({}), piped);
  if (theirs.Exit >= 0) {
    EXPECT_EQ(theirs.Out, expected);  // the tool's own line, where it is installed
  }
  for (const QStringList& args : {QStringList{}, QStringList{u"-j"_qs, u"1"_qs}, QStringList{u"--"_qs}}) {
    const TCliResult r = RunWithInput(VelkCli(), args, dir.PathOf({}), piped);
    EXPECT_EQ(r.Exit, 0) << r.Err.constData();
    EXPECT_EQ(r.Out, expected) << args.join(u' ').toStdString();
  }
  const TCliResult listed = RunWithInput(VelkCli(), {u"-o"_qs, u"in.sha256"_qs}, dir.PathOf({}), piped);
  EXPECT_EQ(listed.Exit, 0) << listed.Err.constData();
  QFile list(dir.PathOf(u"in.sha256"_qs));
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  EXPECT_TRUE(list.readAll().contains(Sha256Hex(piped).toUpper() + " *-\r\n"));

  const QString command = u"cd '"_qs + dir.PathOf({}) + u"' && '"_qs + VelkCli() + u"'"_qs;
  const TCliResult terminal = RunWithInput(u"script"_qs, {u"-qfec"_qs, command, u"/dev/null"_qs}, dir.PathOf({}), {});
  if (terminal.Exit < 0) GTEST_SKIP() << "no script program to give velk-cli a terminal";
  EXPECT_EQ(terminal.Exit, 2);
  EXPECT_TRUE(terminal.Out.contains("velk-cli: no files or folders given")) << terminal.Out.constData();
}

TEST(ToolHabits, StandardInput) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  const QByteArray piped = QByteArray(100000, 'p');
  struct Case { const char* why; QStringList args; QByteArray input; QByteArray out; };
  const Case cases[] = {
      {"- hashes what is piped in", {u"-"_qs}, piped, Sha256Hex(piped) + "  -\n"},
      {"in the tools' form", {u"--gnu"_qs, u"a.txt"_qs, u"-"_qs}, piped,
       Sha256Hex("123456789") + "  a.txt\n" + Sha256Hex(piped) + "  -\n"},
      {"-c - reads the list, its names from the current folder", {u"-c"_qs, u"-"_qs},
       Sha256Hex("123456789") + "  a.txt\n", "a.txt: OK\n1 file: 1 OK, 0 FAILED, 0 could not be read\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const TCliResult r = RunWithInput(VelkCli(), c.args, dir.PathOf({}), c.input);
    EXPECT_EQ(r.Exit, 0) << r.Err.constData();
    EXPECT_EQ(r.Out, c.out);
  }
}

// "sha256sum -c < SHA256SUMS": with no list named, -c reads standard input. A list read from
// standard input, a pipe or a descriptor (/dev/stdin, /dev/fd/3) has no folder of its own,
// even when the descriptor opens a file: its names are read from the current folder, never
// from /dev/ nor from the folder of the file behind it.
TEST(ToolHabits, ListsReadFromStandardInputAndDescriptors) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  dir.Write(u"lists/a.txt"_qs, QByteArray("another file"));
  const TCliResult sums = RunWithInput(u"sha256sum"_qs, {u"a.txt"_qs}, dir.PathOf({}), {});
  if (sums.Exit < 0) GTEST_SKIP() << "sha256sum is not installed";
  const QString list = dir.Write(u"lists/SHA256SUMS"_qs, sums.Out);
  struct Case {
    const char* why;
    QStringList args;
    bool fromFile;  // standard input is the list file, else a pipe
  };
  const Case cases[] = {
      {"no list: a pipe", {u"-c"_qs}, false},
      {"no list: a file", {u"-c"_qs}, true},
      {"/dev/stdin: a file", {u"-c"_qs, u"/dev/stdin"_qs}, true},
      {"/dev/fd/3: a file", {u"-c"_qs, u"/dev/fd/3"_qs}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    QProcess p;
    p.setWorkingDirectory(dir.PathOf({}));
    if (c.fromFile) p.setStandardInputFile(list);
    // Descriptor 3 is the list too, for /dev/fd/3.
    p.start(u"sh"_qs, QStringList{u"-c"_qs, u"exec \"$0\" \"$@\" 3<&0"_qs, VelkCli()} + c.args);
    ASSERT_TRUE(p.waitForStarted());
    if (!c.fromFile) p.write(sums.Out);
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    EXPECT_EQ(p.readAllStandardOutput(), "a.txt: OK\n1 file: 1 OK, 0 FAILED, 0 could not be read\n");
  }
}

// The first file's line is out while the second, standard input, still waits for its end.
TEST(ToolHabits, LinesAppearAsFilesFinish) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  QProcess p;
  p.setWorkingDirectory(dir.PathOf({}));
  p.start(VelkCli(), {u"-j"_qs, u"1"_qs, u"--gnu"_qs, u"a.txt"_qs, u"-"_qs});
  ASSERT_TRUE(p.waitForStarted());
  QByteArray out;
  while (!out.contains('\n') && p.waitForReadyRead(10000)) out += p.readAllStandardOutput();
  EXPECT_EQ(out, Sha256Hex("123456789") + "  a.txt\n");
  p.write("x");
  p.closeWriteChannel();
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(out + p.readAllStandardOutput(), Sha256Hex("123456789") + "  a.txt\n" + Sha256Hex("x") + "  -\n");
}

TEST(ToolHabits, UnreadableFilesAlsoOnStandardError) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  dir.Write(u"list.sha256"_qs, Sha256Hex("123456789") + "  a.txt\n" + Sha256Hex("") + "  gone\n");
  const QByteArray complaint = "velk-cli: gone: No such file or directory\n";
  const QStringList cases[] = {
      {u"a.txt"_qs, u"gone"_qs},
      {u"-o"_qs, u"out.sha256"_qs, u"a.txt"_qs, u"gone"_qs},
      {u"-c"_qs, u"list.sha256"_qs},
  };
  for (const QStringList& args : cases) {
    const TCliResult r = RunVelkCli(args, dir.PathOf({}));
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Err, complaint) << args.join(u' ').toStdString();
  }
}

// A name holding an escape sequence is shown escaped on a terminal, and kept exact in a pipe.
TEST(ToolHabits, ControlCharactersEscapedOnATerminalOnly) {
  test::TTempFolder dir;
  dir.Write(u"e\x1b[31mred"_qs, QByteArray("1"));
  const QString command = u"cd '"_qs + dir.PathOf({}) + u"' && '"_qs + VelkCli() + u"' --gnu e*"_qs;
  const TCliResult terminal = RunWithInput(u"script"_qs, {u"-qfec"_qs, command, u"/dev/null"_qs}, dir.PathOf({}), {});
  if (terminal.Exit < 0) GTEST_SKIP() << "no script program to give velk-cli a terminal";
  const TCliResult pipe = RunWithInput(u"sh"_qs, {u"-c"_qs, command}, dir.PathOf({}), {});
  EXPECT_TRUE(terminal.Out.contains("  e\\x1b[31mred\r\n")) << terminal.Out.toStdString();
  EXPECT_FALSE(terminal.Out.contains("\x1b[31m"));
  EXPECT_EQ(pipe.Out, Sha256Hex("1") + "  e\x1b[31mred\n");
}

// Lines printed to the terminal the progress line is drawn on start on a line of their own.
TEST(ToolHabits, LinesNeverJoinTheProgressLine) {
  test::TTempFolder dir;
  dir.Write(u"big.bin"_qs, test::CyclePattern(64 << 20));
  // Standard input arrives after the progress line has been drawn, and its line is printed
  // while the large file is still being read.
  const QString command = u"cd '"_qs + dir.PathOf({}) + u"' && (sleep 0.5; printf x) | '"_qs + VelkCli() + u"' --gnu -j1 - big.bin"_qs;
  const TCliResult terminal = RunWithInput(u"script"_qs, {u"-qfec"_qs, command, u"/dev/null"_qs}, dir.PathOf({}), {});
  if (terminal.Exit < 0) GTEST_SKIP() << "no script program to give velk-cli a terminal";
  EXPECT_TRUE(terminal.Out.contains("\r0/2 files, ")) << terminal.Out.toStdString();  // drawn while waiting
  EXPECT_TRUE(terminal.Out.contains("\r\x1b[K" + Sha256Hex("x") + "  -\r\n")) << terminal.Out.toStdString();
}

}  // namespace
}  // namespace velk

// Lines as the peer tools write them, and the verdicts those tools give on them: velk-cli must
// judge each file as the tool that wrote the list judges it.
#include <gtest/gtest.h>

#include <QByteArrayList>
#include <QProcess>
#include <optional>

#include "cli_process.h"
#include "support/temp_files.h"

namespace velk {
namespace {

using test::RunTool;
using test::TCliResult;
using test::ToolOutput;

// The "name: OK" and "name: FAILED" lines of a check, in the order printed.
QByteArrayList Verdicts(const QByteArray& out) {
  QByteArrayList verdicts;
  for (const QByteArray& line : out.split('\n'))
    if (line.endsWith(": OK") || line.endsWith(": FAILED")) verdicts.append(line);
  return verdicts;
}

// velk-cli -c and the tool's own check of `list` give the same verdict for every file, and both
// fail or both succeed.
void ExpectJudgedAsTheToolJudges(const QString& tool, const QStringList& toolOptions, const QString& list,
                                 const QString& folder, const QStringList& velkOptions = {}) {
  const std::optional<TCliResult> theirs = RunTool(tool, toolOptions + QStringList{u"-c"_qs, list}, folder);
  ASSERT_TRUE(theirs);
  const TCliResult ours = test::RunVelkCli(velkOptions + QStringList{u"-c"_qs, list}, folder);
  EXPECT_EQ(Verdicts(ours.Out), Verdicts(theirs->Out)) << ours.Out.constData() << ours.Err.constData();
  EXPECT_EQ(ours.Exit != 0, theirs->Exit != 0) << ours.Out.constData() << theirs->Out.constData();
}

// md5sum writes a name of blanks, "*" or a control character as it is; the file it names is
// checked, and a changed one FAILs.
TEST(PeerLines, NamesOfBlanksStarsAndControlsAreNames) {
  test::TTempFolder dir;
  const QStringList names = {u" "_qs, u"  "_qs, u"\t"_qs, u"*"_qs, u"* "_qs, u"\u0001"_qs, u"a"_qs};
  for (const QString& name : names) dir.Write(name, name.toUtf8() + "\n");
  const std::optional<QByteArray> gnu = ToolOutput(u"md5sum"_qs, QStringList{u"--"_qs} + names, dir.PathOf({}));
  const std::optional<QByteArray> tagged =
      ToolOutput(u"md5sum"_qs, QStringList{u"--tag"_qs, u"--"_qs} + names, dir.PathOf({}));
  if (!gnu || !tagged) GTEST_SKIP() << "md5sum is not installed";
  const QString gnuList = dir.Write(u"gnu.md5"_qs, *gnu);
  const QString taggedList = dir.Write(u"tagged.md5"_qs, *tagged);
  // velk-cli's own lists: "DIGEST * " for a file named " ".
  const TCliResult own = test::RunVelkCli(QStringList{u"-a"_qs, u"md5"_qs, u"-o"_qs, u"own.md5"_qs, u"--"_qs} + names,
                                          dir.PathOf({}));
  ASSERT_EQ(own.Exit, 0) << own.Err.constData();
  for (const QString& name : names) dir.Write(name, "changed\n");
  dir.Write(u"a"_qs, "a\n");
  for (const QString& list : {gnuList, taggedList}) {
    SCOPED_TRACE(list.toStdString());
    ExpectJudgedAsTheToolJudges(u"md5sum"_qs, {}, list, dir.PathOf({}));
  }
  const TCliResult checked = test::RunVelkCli({u"-c"_qs, u"own.md5"_qs}, dir.PathOf({}));
  EXPECT_EQ(checked.Exit, 1);
  EXPECT_EQ(Verdicts(checked.Out).size(), names.size()) << checked.Out.constData();
  EXPECT_EQ(checked.Out.count(": FAILED\n"), names.size() - 1) << checked.Out.constData();
}

// md5 -r writes one blank between digest and name. When a whole list is in that form, a name
// after it may start with a blank or "*", and coreutils reads it so.
TEST(PeerLines, TheOneBlankFormIsDecidedForTheWholeList) {
  test::TTempFolder dir;
  for (const char* name : {"a", " b", "*c"}) dir.Write(QString::fromLatin1(name), QByteArray(name) + " as listed\n");
  // The files a list read the other way would check instead.
  dir.Write(u"b"_qs, "another file\n");
  dir.Write(u"c"_qs, "another file\n");
  const std::optional<QByteArray> made = ToolOutput(u"md5sum"_qs, {u"a"_qs, u" b"_qs, u"*c"_qs}, dir.PathOf({}));
  if (!made) GTEST_SKIP() << "md5sum is not installed";
  QByteArrayList lines = made->split('\n');
  for (QByteArray& line : lines) line.replace("  ", " ");  // sed 's/  / /', once a line
  const QString list = dir.Write(u"oneblank.md5"_qs, lines.join('\n'));
  ExpectJudgedAsTheToolJudges(u"md5sum"_qs, {u"--strict"_qs}, list, dir.PathOf({}), {u"--strict"_qs});
  const TCliResult checked = test::RunVelkCli({u"-c"_qs, list}, dir.PathOf({}));
  EXPECT_EQ(checked.Out, "a: OK\n b: OK\n*c: OK\n3 files: 3 OK, 0 FAILED, 0 could not be read\n");
}

// A digest damaged on the way (a "0" read as "O") leaves its file out of nothing: the row is an
// error, and the check fails.
TEST(PeerLines, ADamagedDigestIsAnErrorRowNotAnOmission) {
  test::TTempFolder dir;
  dir.Write(u"a"_qs, "a\n");
  dir.Write(u"b"_qs, "b\n");
  const std::optional<QByteArray> made = ToolOutput(u"sha256sum"_qs, {u"a"_qs, u"b"_qs}, dir.PathOf({}));
  if (!made) GTEST_SKIP() << "sha256sum is not installed";
  QByteArrayList lines = made->split('\n');
  const qsizetype zero = lines[1].indexOf('0');
  ASSERT_GE(zero, 0);
  lines[1][zero] = 'O';
  // And lines that are no digests at all: a prompt, a folder listing, a sentence.
  lines.append("$ sha256sum -c SHA256SUMS");
  lines.append("12/01/2024  10:00  1,234 dir.txt");
  lines.append("Checksums of the release follow.");
  const QString list = dir.Write(u"SHA256SUMS"_qs, lines.join('\n') + '\n');
  const TCliResult checked = test::RunVelkCli({u"-c"_qs, list}, dir.PathOf({}));
  EXPECT_EQ(checked.Exit, 1);
  EXPECT_EQ(checked.Out,
            "a: OK\nb: The expected digest is not valid\n2 files: 1 OK, 0 FAILED, 1 could not be read\n");
  EXPECT_EQ(checked.Err, "velk-cli: b: The expected digest is not valid\nvelk-cli: " + list.toUtf8() +
                             ": 3 lines are not checksum lines\n");
}

// gpg calls a clear-signed list's signature good whatever stands before or after the signed
// message: only the message's text names files.
TEST(PeerLines, OnlyTheSignedTextOfAClearSignedListGivesRows) {
  test::TTempFolder dir;
  dir.Write(u"good.txt"_qs, "good\n");
  dir.Write(u"evil.sh"_qs, "evil\n");
  const std::optional<QByteArray> evil = ToolOutput(u"sha256sum"_qs, {u"evil.sh"_qs}, dir.PathOf({}));
  if (!evil) GTEST_SKIP() << "sha256sum is not installed";
  QFile file(test::StoredSignedList(u"SHA256SUMS.asc"_qs, dir.PathOf({})));  // signs sha256sum good.txt
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray message = file.readAll();
  file.close();
  const QString tampered = dir.Write(u"SHA256SUMS"_qs, *evil + "\n" + message + *evil + *evil);
  const TCliResult checked = test::RunVelkCli({u"-c"_qs, tampered}, dir.PathOf({}));
  EXPECT_EQ(checked.Exit, 0) << checked.Err.constData();
  EXPECT_EQ(checked.Out, "good.txt: OK\n1 file: 1 OK, 0 FAILED, 0 could not be read\n");
  EXPECT_EQ(checked.Err, "velk-cli: " + tampered.toUtf8() + ": " + test::kStoredListsUnknownKey + "\nvelk-cli: " +
                             tampered.toUtf8() + ": 3 lines outside the signed text are ignored\n");
  EXPECT_EQ(test::RunVelkCli({u"--strict"_qs, u"-c"_qs, tampered}, dir.PathOf({})).Exit, 1);
}

// Two signed messages in one file (here the same signer's twice; any key would do for the
// second) are no list: nothing is checked, read from a file in parts or whole from a pipe.
TEST(PeerLines, AFileOfTwoSignedMessagesIsRefused) {
  test::TTempFolder dir;
  dir.Write(u"good.txt"_qs, "good\n");
  QFile file(test::StoredSignedList(u"SHA256SUMS.asc"_qs, dir.PathOf({})));  // signs sha256sum good.txt
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray message = file.readAll();
  file.close();
  const QString twice = dir.Write(u"SHA256SUMS"_qs, message + message);
  const TCliResult fromFile = test::RunVelkCli({u"-c"_qs, twice}, dir.PathOf({}));
  EXPECT_EQ(fromFile.Exit, 1);
  EXPECT_EQ(fromFile.Out, "");
  EXPECT_EQ(fromFile.Err, "velk-cli: " + twice.toUtf8() + ": The list holds more than one signed message.\n");
  const std::optional<TCliResult> fromPipe =
      test::RunTool(qEnvironmentVariable("VELK_CLI"), {u"-c"_qs, u"-"_qs}, dir.PathOf({}),
                    QProcessEnvironment::systemEnvironment(), message + message);
  ASSERT_TRUE(fromPipe);
  EXPECT_EQ(fromPipe->Exit, 1);
  EXPECT_EQ(fromPipe->Out, "");
  EXPECT_EQ(fromPipe->Err, "velk-cli: -: The list holds more than one signed message.\n");
}

// sed 's/^/ /' of a list: coreutils skips blanks before a digest, a tag or the "\" of an escaped
// line.
TEST(PeerLines, BlanksBeforeALineAreSkipped) {
  test::TTempFolder dir;
  dir.Write(u"a"_qs, "a\n");
  dir.Write(u"line\nbreak"_qs, "b\n");
  const std::optional<QByteArray> gnu = ToolOutput(u"sha384sum"_qs, {u"a"_qs, u"line\nbreak"_qs}, dir.PathOf({}));
  const std::optional<QByteArray> tagged =
      ToolOutput(u"sha384sum"_qs, {u"--tag"_qs, u"a"_qs, u"line\nbreak"_qs}, dir.PathOf({}));
  if (!gnu || !tagged) GTEST_SKIP() << "sha384sum is not installed";
  for (const QByteArray& made : {*gnu, *tagged}) {
    QByteArrayList lines = made.split('\n');
    for (QByteArray& line : lines)
      if (!line.isEmpty()) line.prepend(" ");
    const QString list = dir.Write(u"indented.sha384"_qs, lines.join('\n'));
    SCOPED_TRACE(lines.join('\n').toStdString());
    ExpectJudgedAsTheToolJudges(u"sha384sum"_qs, {u"--strict"_qs}, list, dir.PathOf({}), {u"--strict"_qs});
    EXPECT_EQ(test::RunVelkCli({u"-c"_qs, list}, dir.PathOf({})).Out.count(": OK\n"), 2);
  }
}

// What openssl dgst writes, "MD5(name)= digest", under a name that says nothing.
TEST(PeerLines, OpensslListsAreRead) {
  test::TTempFolder dir;
  dir.Write(u"a b"_qs, "a\n");
  dir.Write(u"x)= y"_qs, "x\n");
  for (const char* digest : {"-md5", "-sha1", "-sha3-256", "-ripemd160"}) {
    SCOPED_TRACE(digest);
    const std::optional<QByteArray> made =
        ToolOutput(u"openssl"_qs, {u"dgst"_qs, QString::fromLatin1(digest), u"a b"_qs, u"x)= y"_qs}, dir.PathOf({}));
    if (!made) GTEST_SKIP() << "openssl is not installed";
    const QString list = dir.Write(u"CHECKSUM"_qs, *made);
    TCliResult checked = test::RunVelkCli({u"--strict"_qs, u"-c"_qs, list}, dir.PathOf({}));
    EXPECT_EQ(checked.Exit, 0) << made->constData() << checked.Err.constData();
    EXPECT_EQ(checked.Out, "a b: OK\nx)= y: OK\n2 files: 2 OK, 0 FAILED, 0 could not be read\n");
    dir.Write(u"a b"_qs, "changed\n");
    checked = test::RunVelkCli({u"-c"_qs, list}, dir.PathOf({}));
    EXPECT_EQ(checked.Exit, 1);
    EXPECT_EQ(checked.Out.count("a b: FAILED\n"), 1) << checked.Out.constData();
    dir.Write(u"a b"_qs, "a\n");
  }
}

// Newer xxhsum writes an XXH3 digest in a GNU line as "XXH3_" and its digits, so it is not read
// as an XXH64 one; the installed xxhsum writes the tagged form, which gives the digits.
TEST(PeerLines, XxhsumsXxh3PrefixNamesTheAlgorithm) {
  test::TTempFolder dir;
  dir.Write(u"a"_qs, "a\n");
  const std::optional<QByteArray> tagged = ToolOutput(u"xxhsum"_qs, {u"-H3"_qs, u"--tag"_qs, u"a"_qs}, dir.PathOf({}));
  if (!tagged) GTEST_SKIP() << "xxhsum is not installed";
  const QByteArray digits = tagged->trimmed().split(' ').last();
  ASSERT_EQ(digits.size(), 16) << tagged->constData();
  const QString list = dir.Write(u"xxh3sums"_qs, "XXH3_" + digits + "  a\n");
  const TCliResult checked = test::RunVelkCli({u"-c"_qs, list}, dir.PathOf({}));
  EXPECT_EQ(checked.Exit, 0) << checked.Out.constData() << checked.Err.constData();
  EXPECT_EQ(checked.Out, "a: OK\n1 file: 1 OK, 0 FAILED, 0 could not be read\n");
}

// VELK's own header, indented: still the header, and no line that is not a checksum line.
TEST(PeerLines, AnIndentedHeaderIsTheHeader) {
  test::TTempFolder dir;
  dir.Write(u"a"_qs, "a\n");
  const TCliResult made = test::RunVelkCli(
      {u"-a"_qs, u"sha1"_qs, u"-e"_qs, u"base64"_qs, u"-o"_qs, u"own.txt"_qs, u"a"_qs}, dir.PathOf({}));
  ASSERT_EQ(made.Exit, 0) << made.Err.constData();
  QFile own(dir.PathOf(u"own.txt"_qs));
  ASSERT_TRUE(own.open(QIODevice::ReadOnly));
  QByteArray text = own.readAll();
  ASSERT_TRUE(text.startsWith("\xEF\xBB\xBF; SHA-1 (Base64)")) << text.constData();
  text.insert(3, "  ");
  const QString list = dir.Write(u"list.txt"_qs, text);
  const TCliResult checked = test::RunVelkCli({u"--strict"_qs, u"-c"_qs, list}, dir.PathOf({}));
  EXPECT_EQ(checked.Exit, 0) << checked.Out.constData() << checked.Err.constData();
  EXPECT_EQ(checked.Out, "a: OK\n1 file: 1 OK, 0 FAILED, 0 could not be read\n");
  EXPECT_EQ(checked.Err, "");
}

}  // namespace
}  // namespace velk

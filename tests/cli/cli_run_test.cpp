/*
 * End-to-end tests of velk-cli's hashing mode. Each test runs the program through RunVelkCli and
 * compares its exit status and output with digests the test computes itself with zlib's crc32_z.
 * They cover list order for one and eight workers, a row for an unreadable file, exit code 1 for
 * that file against 2 for bad options, encodings and case, names that begin with a dash or are not
 * valid UTF-8, and the listing of algorithms.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "cli_process.h"
#include "platform/native_path.h"
#include "support/pattern.h"
#include "support/temp_files.h"

namespace velk {
namespace {

using test::RunVelkCli;
using test::TCliResult;

// Builds the expected GNU-style line: the CRC-32 as lowercase hex left-padded with zeros to 8
// digits, two spaces, then the path; "123456789" gives "cbf43926  path\n".
QByteArray Crc32Line(const QByteArray& data, const QByteArray& path) {
  const uint32_t crc = uint32_t(crc32_z(0, reinterpret_cast<const uint8_t*>(data.data()), size_t(data.size())));
  return QByteArray::number(crc, 16).rightJustified(8, '0') + "  " + path + '\n';
}

TEST(CliRun, PrintsOneLinePerFileInListOrder) {
  test::TTempFolder dir;
  // With a 5,000,000-byte first file and a 9-byte second, the expected output still puts a's line
  // first for both 1 and 8 workers.
  const QByteArray big = QByteArray(reinterpret_cast<const char*>(test::CyclePattern(5000000).data()), 5000000);
  const QString a = dir.Write(u"a.bin"_qs, big);
  const QString folder = dir.MakeFolder(u"folder"_qs);
  const QString b = dir.Write(u"folder/b.txt"_qs, QByteArray("123456789"));
  for (const char* workers : {"1", "8"}) {
    const TCliResult r = RunVelkCli({u"-a"_qs, u"crc-32"_qs, u"-j"_qs, QString::fromLatin1(workers), a, folder});
    EXPECT_EQ(r.Exit, 0) << r.Err.constData();
    EXPECT_EQ(r.Out, Crc32Line(big, a.toUtf8()) + Crc32Line("123456789", b.toUtf8()));
  }
}

TEST(CliRun, ErrorRowsAndExitStatus) {
  test::TTempFolder dir;
  const QString ok = dir.Write(u"ok"_qs, QByteArray("123456789"));
  const QString missing = dir.PathOf(u"missing"_qs);
  const TCliResult r = RunVelkCli({u"-a"_qs, u"CRC-32"_qs, u"--format"_qs, u"velk"_qs, ok, missing});
  EXPECT_EQ(r.Exit, 1);
  const QList<QByteArray> lines = r.Out.split('\n');
  // Two lines plus the empty piece after the final newline make 3 parts from split.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "CBF43926 *" + ok.toUtf8());
  EXPECT_TRUE(lines[1].startsWith("; " + missing.toUtf8() + ": ")) << lines[1].constData();

  // An unknown algorithm and an unknown option both exit with 2, print nothing on standard output
  // and put a "velk-cli: " message on standard error.
  for (const QStringList& bad : {QStringList{u"-a"_qs, u"nope"_qs, ok}, QStringList{u"--bogus"_qs, ok}}) {
    const TCliResult u = RunVelkCli(bad);
    EXPECT_EQ(u.Exit, 2);
    EXPECT_TRUE(u.Out.isEmpty());
    EXPECT_TRUE(u.Err.startsWith("velk-cli: ")) << u.Err.constData();
  }
}

TEST(CliRun, EncodingsCaseAndUnusualNames) {
  test::TTempFolder dir;
  const QString dash = dir.Write(u"-dash"_qs, QByteArray("123456789"));
  // A name that is not valid UTF-8 is printed with its own bytes.
  const QByteArray latin1 = NativeFromPath(dir.PathOf({})) + "caf\xE9";
  FILE* f = fopen(latin1.constData(), "wb");
  ASSERT_NE(f, nullptr);
  fputs("123456789", f);
  fclose(f);

  EXPECT_EQ(RunVelkCli({u"-a"_qs, u"crc-32"_qs, u"--format=velk"_qs, u"--lowercase"_qs, u"--"_qs, dash}).Out,
            "cbf43926 *" + dash.toUtf8() + "\n");
  // The Base64 of the four CRC bytes keeps its mixed case: --lowercase does not change it.
  EXPECT_EQ(RunVelkCli({u"-a"_qs, u"crc-32"_qs, u"-e"_qs, u"base64"_qs, u"--lowercase"_qs, dash}).Out,
            "y/Q5Jg== *" + dash.toUtf8() + "\n");
  // QProcess passes arguments as UTF-8, so hand over the folder and let the walk find it.
  const TCliResult r = RunVelkCli({u"-a"_qs, u"crc-32"_qs, dir.PathOf({})});
  EXPECT_TRUE(r.Out.contains("cbf43926  " + latin1 + "\n")) << r.Out.constData();
}

TEST(CliRun, ListsItsAlgorithms) {
  const TCliResult r = RunVelkCli({u"--list-algorithms"_qs});
  EXPECT_EQ(r.Exit, 0);
  EXPECT_TRUE(r.Out.contains("CRC-32\n"));
  EXPECT_TRUE(r.Out.startsWith("Adler-32\n"));
}

}  // namespace
}  // namespace velk

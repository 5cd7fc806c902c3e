#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "cli_process.h"
#include "support/temp_files.h"

namespace velk {
namespace {

using test::RunVelkCli;
using test::TCliResult;

QByteArray Sha256Line(const QByteArray& contents, const QByteArray& name) {
  return QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex() + "  " + name + "\n";
}

// A junk line is counted on standard error; the exit status stays the files' own, and a damaged
// digest (Hex, one digit short) still FAILs.
TEST(CheckSwitches, LinesThatAreNoChecksumLinesAreCounted) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("a"));
  dir.Write(u"b.txt"_qs, QByteArray("b"));
  const QByteArray good = Sha256Line("a", "a.txt") + "$ sha256sum -c SHA256SUMS\n" + Sha256Line("b", "b.txt") +
                          "-----BEGIN PGP SIGNATURE-----\n";
  const QString list = dir.Write(u"SHA256SUMS"_qs, good);
  const TCliResult r = RunVelkCli({u"-c"_qs, list});
  EXPECT_EQ(r.Exit, 0);
  EXPECT_EQ(r.Out, "a.txt: OK\nb.txt: OK\n2 files: 2 OK, 0 FAILED, 0 could not be read\n");
  EXPECT_EQ(r.Err, "velk-cli: " + list.toUtf8() + ": 2 lines are not checksum lines\n");

  const QString damaged = dir.Write(u"damaged.sha256"_qs, Sha256Line("a", "a.txt").sliced(1) + "junk\n");
  const TCliResult d = RunVelkCli({u"-c"_qs, damaged});
  EXPECT_EQ(d.Exit, 1);
  EXPECT_EQ(d.Out, "a.txt: FAILED\n1 file: 0 OK, 1 FAILED, 0 could not be read\n");
  EXPECT_EQ(d.Err, "velk-cli: " + damaged.toUtf8() + ": 1 line is not a checksum line\n");
}

}  // namespace
}  // namespace velk

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QProcess>
#include <memory>
#include <optional>

#include "cli_process.h"
#include "core/algorithm_catalogue.h"
#include "engine/digest_probe.h"
#include "engine/row_hasher.h"
#include "engine/work_area.h"
#include "lists/list_load.h"
#include "support/pattern.h"
#include "support/temp_files.h"

namespace velk {
namespace {

// A list made by another program, saved under the extension or the name its users give it.
struct TForeignList {
  const char* Name;  // the test's name
  QString Program;
  QStringList Options;
  QString ListName;
  int Algorithm;
};

void PrintTo(const TForeignList& list, std::ostream* os) { *os << list.Name; }

// A small, an empty and a large file, one with a blank in its name and one in a folder.
QStringList WriteThreeFiles(const test::TTempFolder& dir) {
  const QStringList names = {u"a.txt"_qs, u"b c.txt"_qs, u"sub/d.bin"_qs};
  dir.Write(names[0], QByteArray("123456789"));
  dir.Write(names[1], QByteArray());
  dir.Write(names[2], test::CyclePattern(3 << 20));
  return names;
}

using test::ToolOutput;

class ForeignLists : public testing::TestWithParam<TForeignList> {};

TEST_P(ForeignLists, LoadWithTheirAlgorithmAndVerify) {
  const TForeignList& tool = GetParam();
  test::TTempFolder dir;
  const QStringList names = WriteThreeFiles(dir);

  QProcess p;
  p.setWorkingDirectory(dir.PathOf({}));
  p.start(tool.Program, tool.Options + names);
  if (!p.waitForStarted()) GTEST_SKIP() << tool.Program.toStdString() << " is not installed";
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
  const QString list = dir.Write(tool.ListName, p.readAllStandardOutput());

  const TLoadedList loaded = LoadList(list, false, {alCrc32, enHex}, TSmallestFilesProber());
  EXPECT_EQ(loaded.Decision.Source, lsExtension);
  EXPECT_EQ(loaded.Decision.Selection.Algorithm, tool.Algorithm);
  EXPECT_EQ(loaded.Decision.Selection.Encoding, enHex);

  const TFileList& rows = loaded.Rows;
  ASSERT_EQ(rows.size(), size_t(names.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Path, names[qsizetype(i)]);
    EXPECT_EQ(rows[i].Target.Text().size(), 2 * AlgorithmInfo(tool.Algorithm).Bytes) << rows[i].Target.Text().toStdString();
  }

  const test::TCliResult checked = test::RunVelkCli({u"-c"_qs, list});
  EXPECT_EQ(checked.Exit, 0) << checked.Out.constData() << checked.Err.constData();
  EXPECT_EQ(checked.Out, "a.txt: OK\nb c.txt: OK\nsub/d.bin: OK\n3 files: 3 OK, 0 FAILED, 0 could not be read\n");
}

// Without a header or a name that says, a list of which no line has the length of the
// algorithm in force is read with the one algorithm its lengths name.
TEST(ForeignListsByLength, DigestLengthsNameTheAlgorithm) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  QProcess p;
  p.setWorkingDirectory(dir.PathOf({}));
  p.start(u"sha512sum"_qs, {u"a.txt"_qs});
  if (!p.waitForStarted()) GTEST_SKIP() << "sha512sum is not installed";
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString list = dir.Write(u"checksums"_qs, p.readAllStandardOutput());
  const test::TCliResult checked = test::RunVelkCli({u"-c"_qs, list});
  EXPECT_EQ(checked.Exit, 0) << checked.Out.constData() << checked.Err.constData();
  EXPECT_EQ(checked.Out, "a.txt: OK\n1 file: 1 OK, 0 FAILED, 0 could not be read\n");
}

// A bare list of 64-digit digests is no SHA-256 list when its files' digests say otherwise: a
// b3sum list under a name that says nothing is read as BLAKE3, and a damaged one names the
// algorithms of its length.
TEST(ForeignListsByDigest, AB3sumListUnderAPlainNameIsReadAsBlake3) {
  test::TTempFolder dir;
  const QStringList names = WriteThreeFiles(dir);
  QProcess p;
  p.setWorkingDirectory(dir.PathOf({}));
  p.start(u"b3sum"_qs, names);
  QByteArray made;
  if (p.waitForStarted()) {
    ASSERT_TRUE(p.waitForFinished(60000));
    made = p.readAllStandardOutput();
  } else {  // VELK's own BLAKE3 writes the lines b3sum writes
    const test::TCliResult own = test::RunVelkCli(QStringList{u"-a"_qs, u"BLAKE3"_qs, u"--gnu"_qs} + names, dir.PathOf({}));
    ASSERT_EQ(own.Exit, 0) << own.Err.constData();
    made = own.Out;
  }
  // Checked from another folder: the names are read from the list's.
  const QString list = dir.Write(u"checksums.txt"_qs, made);
  const test::TCliResult checked = test::RunVelkCli({u"-c"_qs, list});
  EXPECT_EQ(checked.Exit, 0) << checked.Out.constData() << checked.Err.constData();
  EXPECT_EQ(checked.Out, "a.txt: OK\nb c.txt: OK\nsub/d.bin: OK\n3 files: 3 OK, 0 FAILED, 0 could not be read\n");
  EXPECT_EQ(checked.Err, "velk-cli: " + list.toUtf8() + ": Read as BLAKE3: the digests match it\n");

  QByteArrayList lines = made.split('\n');
  for (QByteArray& line : lines)
    if (!line.isEmpty()) line[0] = line[0] == '0' ? '1' : '0';
  const QString damagedList = dir.Write(u"damaged.txt"_qs, lines.join('\n'));
  const test::TCliResult failed = test::RunVelkCli({u"-c"_qs, damagedList});
  EXPECT_EQ(failed.Exit, 1);
  EXPECT_EQ(failed.Out, "a.txt: FAILED\nb c.txt: FAILED\nsub/d.bin: FAILED\n3 files: 0 OK, 3 FAILED, 0 could not be read\n");
  EXPECT_EQ(failed.Err,
            "velk-cli: " + damagedList.toUtf8() + ": Read as SHA-256: the algorithm could not be told from the files\n"
            "velk-cli: no file verified with SHA-256; 64-digit digests are also BLAKE3, SHA3-256, BLAKE2b-256, "
            "BLAKE2s-256, BLAKE2sp, Keccak-256, SHA-512/256, SHAKE128-256, SHAKE256-256: try -a\n");

  // An algorithm given is what the list is read with, whatever its digests suggest.
  const test::TCliResult given = test::RunVelkCli({u"-a"_qs, u"sha256"_qs, u"-c"_qs, list});
  EXPECT_EQ(given.Exit, 1);
  EXPECT_EQ(given.Out, "a.txt: FAILED\nb c.txt: FAILED\nsub/d.bin: FAILED\n3 files: 0 OK, 3 FAILED, 0 could not be read\n");
  EXPECT_FALSE(given.Err.contains("Read as")) << given.Err.constData();
}

// The smallest file may be the one that changed: the others still tell the algorithm, and the
// check gives the verdicts b3sum -c gives.
TEST(ForeignListsByDigest, AChangedSmallestFileDoesNotHideTheAlgorithm) {
  test::TTempFolder dir;
  const QStringList names = WriteThreeFiles(dir);
  const std::optional<QByteArray> made = ToolOutput(u"b3sum"_qs, names, dir.PathOf({}));
  if (!made) GTEST_SKIP() << "b3sum is not installed";
  const QString list = dir.Write(u"checkfile"_qs, *made);
  dir.Write(names[1], QByteArray("changed"));  // the empty file, the smallest

  const QByteArray verdicts = "a.txt: OK\nb c.txt: FAILED\nsub/d.bin: OK\n";
  QProcess b3sum;
  b3sum.setWorkingDirectory(dir.PathOf({}));
  b3sum.start(u"b3sum"_qs, {u"-c"_qs, list});
  ASSERT_TRUE(b3sum.waitForFinished(60000));
  EXPECT_EQ(b3sum.readAllStandardOutput(), verdicts);

  const test::TCliResult checked = test::RunVelkCli({u"-c"_qs, list});
  EXPECT_EQ(checked.Exit, 1);
  EXPECT_EQ(checked.Out, verdicts + "3 files: 2 OK, 1 FAILED, 0 could not be read\n");
  EXPECT_EQ(checked.Err, "velk-cli: " + list.toUtf8() + ": Read as BLAKE3: the digests match it\n");
}

// The empty file's CRC-32 and CRC-32C are both 00000000: two algorithms fit it, and only another
// file tells them apart. CRC-32 is a checksum, and velk-cli says so.
TEST(ForeignListsByDigest, TwoAlgorithmsThatFitOneFileAreToldApartByAnother) {
  test::TTempFolder dir;
  dir.Write(u"empty"_qs, QByteArray());
  dir.Write(u"abc"_qs, QByteArray("abc"));
  const QString list = dir.Write(u"crcs"_qs, QByteArray("00000000  empty\n352441c2  abc\n"));
  const test::TCliResult checked = test::RunVelkCli({u"-c"_qs, list});
  EXPECT_EQ(checked.Exit, 0) << checked.Out.constData();
  EXPECT_EQ(checked.Out, "empty: OK\nabc: OK\n2 files: 2 OK, 0 FAILED, 0 could not be read\n");
  EXPECT_EQ(checked.Err, "velk-cli: " + list.toUtf8() + ": Read as CRC-32: a checksum, not proof against tampering\n");

  const QString alone = dir.Write(u"crc"_qs, QByteArray("00000000  empty\n"));
  const test::TCliResult untold = test::RunVelkCli({u"-c"_qs, alone});
  EXPECT_EQ(untold.Exit, 1);
  EXPECT_EQ(untold.Out, "empty: FAILED\n1 file: 0 OK, 1 FAILED, 0 could not be read\n");
  EXPECT_EQ(untold.Err,
            "velk-cli: " + alone.toUtf8() + ": Read as SHA-256: the algorithm could not be told from the files\n"
            "velk-cli: no file verified with SHA-256; 8-digit digests are xxHash-32, Adler-32, CRC-32, CRC-32C: try -a\n");
  const test::TCliResult chosen = test::RunVelkCli({u"-a"_qs, u"crc32"_qs, u"-c"_qs, alone});
  EXPECT_EQ(chosen.Exit, 0) << chosen.Out.constData();
  EXPECT_EQ(chosen.Err, "");
}

// Names that tagged lines must carry through: ") = " inside, a backslash, a line break.
const QStringList kOddNames = {u"a b.txt"_qs, u"x) = y"_qs, u"back\\slash"_qs, u"line\nbreak"_qs};

TEST(TaggedLists, CoreutilsAndRhashListsVerifyWithoutAHint) {
  test::TTempFolder dir;
  for (const QString& name : kOddNames) dir.Write(name, name.toUtf8());
  struct Tool {
    QString Program;
    QStringList Options;
    QStringList Names;
  };
  // rhash takes a backslash for a folder separator and writes a line break as it is.
  const Tool tools[] = {{u"sha256sum"_qs, {u"--tag"_qs}, kOddNames},
                        {u"b2sum"_qs, {u"--tag"_qs, u"-l"_qs, u"256"_qs}, kOddNames},
                        {u"rhash"_qs, {u"--bsd"_qs, u"--sha512"_qs}, kOddNames.first(2)}};
  for (const Tool& tool : tools) {
    SCOPED_TRACE(tool.Program.toStdString());
    const std::optional<QByteArray> list = ToolOutput(tool.Program, tool.Options + tool.Names, dir.PathOf({}));
    if (!list) continue;
    const test::TCliResult checked = test::RunVelkCli({u"-c"_qs, dir.Write(u"CHECKSUM"_qs, *list)});
    EXPECT_EQ(checked.Exit, 0) << checked.Out.constData() << checked.Err.constData();
    EXPECT_EQ(checked.Out.count(": OK\n"), tool.Names.size()) << checked.Out.constData();
  }
}

// Lists that hold several algorithms, each line verified with its own as the tools that wrote
// them verify it: in velk-cli, and by the window's loader and workers; a changed file FAILs
// on every line that names it.
TEST(MixedLists, EachLineIsVerifiedWithItsOwnAlgorithm) {
  test::TTempFolder dir;
  const QStringList files = {u"a.txt"_qs, u"b c.txt"_qs, u"empty"_qs};
  const QByteArray contents[] = {QByteArray("123456789"), QByteArray(3000, 'b'), QByteArray()};
  for (qsizetype i = 0; i < files.size(); ++i) dir.Write(files[i], contents[i]);
  const auto run = [&](const QString& program, const QStringList& options) {
    return ToolOutput(program, options + files, dir.PathOf({}));
  };
  // Lines coreutils 9.1 cannot write: cksum --base64 and cksum -a sha2 of coreutils 9.2 and 9.5
  // write them so.
  const auto handWritten = [&](const char* tag, QCryptographicHash::Algorithm algorithm, bool base64) {
    QByteArray lines;
    for (qsizetype i = 0; i < files.size(); ++i) {
      const QByteArray digest = QCryptographicHash::hash(contents[i], algorithm);
      lines += QByteArray(tag) + " (" + files[i].toUtf8() + ") = " + (base64 ? digest.toBase64() : digest.toHex()) + "\n";
    }
    return std::optional<QByteArray>(lines);
  };
  const auto both = [](std::optional<QByteArray> a, std::optional<QByteArray> b) {
    return a && b ? std::optional<QByteArray>(*a + *b) : std::nullopt;
  };
  // openssl dgst writes "TAG(name)= digest", with its own spellings of the tags.
  const auto openssl = [&](const QString& option) { return run(u"openssl"_qs, {u"dgst"_qs, option}); };
  struct Case {
    const char* why;
    std::optional<QByteArray> list;
    QString name;
    int lines;
  };
  const Case cases[] = {
      {"rhash --bsd of three algorithms", run(u"rhash"_qs, {u"--bsd"_qs, u"--crc32"_qs, u"--md5"_qs, u"--sha256"_qs}),
       u"CHECKSUM"_qs, 9},
      {"two cksum -a lists", both(run(u"cksum"_qs, {u"-a"_qs, u"sha512"_qs}), run(u"cksum"_qs, {u"-a"_qs, u"blake2b"_qs})),
       u"CHECKSUM"_qs, 6},
      {"b2sum -l 256 and -l 512", both(run(u"b2sum"_qs, {u"-l"_qs, u"256"_qs}), run(u"b2sum"_qs, {})), u"B2SUMS"_qs, 6},
      {"b2sum -l 256 alone, as BLAKE2b-256", run(u"b2sum"_qs, {u"-l"_qs, u"256"_qs}), u"B2SUMS"_qs, 3},
      {"b2sum -l 96, a length the catalogue has no entry for",
       both(run(u"b2sum"_qs, {u"-l"_qs, u"96"_qs}), run(u"b2sum"_qs, {u"--tag"_qs, u"-l"_qs, u"96"_qs})), u"B2SUMS"_qs, 6},
      {"xxhsum -H0 and -H1 (and -H2) in one list",
       both(both(run(u"xxhsum"_qs, {u"-H0"_qs}), run(u"xxhsum"_qs, {u"-H1"_qs})), run(u"xxhsum"_qs, {u"-H2"_qs})),
       u"sums.xxh64"_qs, 9},
      {"xxhsum --tag --little-endian",
       both(both(run(u"xxhsum"_qs, {u"--tag"_qs, u"--little-endian"_qs, u"-H0"_qs}),
                 run(u"xxhsum"_qs, {u"--tag"_qs, u"--little-endian"_qs, u"-H1"_qs})),
            both(run(u"xxhsum"_qs, {u"--tag"_qs, u"--little-endian"_qs, u"-H2"_qs}),
                 run(u"xxhsum"_qs, {u"--tag"_qs, u"--little-endian"_qs, u"-H3"_qs}))),
       u"CHECKSUM"_qs, 12},
      {"MD5 in Base64 beside SHA-256 in Hex",
       both(handWritten("MD5", QCryptographicHash::Md5, true), run(u"sha256sum"_qs, {u"--tag"_qs})), u"CHECKSUM"_qs, 6},
      {"SHA2-384 tags", handWritten("SHA2-384", QCryptographicHash::Sha384, false), u"CHECKSUM"_qs, 3},
      {"openssl's tags",
       both(both(both(openssl(u"-sha512-256"_qs), openssl(u"-blake2b512"_qs)), openssl(u"-sha256"_qs)),
            both(both(openssl(u"-shake128"_qs), openssl(u"-sha3-224"_qs)), openssl(u"-ripemd160"_qs))),
       u"CHECKSUM"_qs, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    if (!c.list) continue;  // the tool is not installed
    const QString list = dir.Write(c.name, *c.list);
    const test::TCliResult checked = test::RunVelkCli({u"-c"_qs, list});
    EXPECT_EQ(checked.Exit, 0) << checked.Out.constData() << checked.Err.constData();
    EXPECT_EQ(checked.Out.count(": OK\n"), c.lines) << checked.Out.constData();
    {
      const TLoadedList loaded = LoadList(list, true, {alCrc32, enHex}, TSmallestFilesProber());
      ASSERT_EQ(loaded.Rows.size(), size_t(c.lines));
      const auto area = std::make_unique<TWorkArea>();
      TFileTypeNames types;
      for (TFileEntry row : loaded.Rows) {
        PrepareRow(row, types);
        HashRow(row, {loaded.Decision.Selection, loaded.Folder}, *area, QLocale::c(), nullptr);
        EXPECT_EQ(row.State, fsVerified) << row.Path.toStdString() << " " << row.Target.Text().toStdString();
      }
    }
    dir.Write(files[1], QByteArray(3000, 'c'));
    const test::TCliResult changed = test::RunVelkCli({u"-c"_qs, list});
    EXPECT_EQ(changed.Exit, 1);
    EXPECT_EQ(changed.Out.count("b c.txt: FAILED\n"), c.lines / 3) << changed.Out.constData();
    EXPECT_EQ(changed.Out.count(": OK\n"), c.lines - c.lines / 3) << changed.Out.constData();
    dir.Write(files[1], contents[1]);
  }
}

// The stored list is sha256sum --tag of a.txt and -dash, then sha256sum of -dash: GNU lines too,
// one of them for a name that starts with "-", and a line the signer escapes that is no
// checksum line.
TEST(TaggedLists, AClearSignedListVerifiesAndItsArmourIsNoRow) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  dir.Write(u"-dash"_qs, QByteArray("d"));
  const QString list = test::StoredSignedList(u"CHECKSUM"_qs, dir.PathOf({}));
  const test::TCliResult checked = test::RunVelkCli({u"-c"_qs, list});
  EXPECT_EQ(checked.Exit, 0);
  EXPECT_EQ(checked.Out, "a.txt: OK\n-dash: OK\n-dash: OK\n3 files: 3 OK, 0 FAILED, 0 could not be read\n");
  // Its key was thrown away once it had signed: the signature changes no verdict.
  EXPECT_EQ(checked.Err, "velk-cli: " + list.toUtf8() + ": " + test::kStoredListsUnknownKey +
                             "\nvelk-cli: " + list.toUtf8() + ": 1 line is not a checksum line\n");
}

// Two lists joined, the first with its line ends turned into lone CRs (as an old Mac editor
// saves it): every line of both is a row, in the whole list and in the one read in parts.
TEST(JoinedLists, ACrEndedListBeforeAnLfEndedOneKeepsEveryLine) {
  test::TTempFolder dir;
  const QStringList names = WriteThreeFiles(dir);
  const std::optional<QByteArray> first = ToolOutput(u"sha256sum"_qs, names.first(2), dir.PathOf({}));
  const std::optional<QByteArray> second = ToolOutput(u"sha256sum"_qs, names.mid(2), dir.PathOf({}));
  if (!first || !second) GTEST_SKIP() << "sha256sum is not installed";
  const QString list = dir.Write(u"SHA256SUMS"_qs, QByteArray(*first).replace('\n', '\r') + *second);
  {
    const TLoadedList whole = LoadList(list, true, {alSha256, enHex}, TSmallestFilesProber());
    ASSERT_EQ(whole.Rows.size(), size_t(names.size()));
    for (size_t i = 0; i < whole.Rows.size(); ++i) EXPECT_EQ(whole.Rows[i].Path, names[qsizetype(i)]);
    EXPECT_TRUE(whole.OtherLines.empty());
  }
  const test::TCliResult checked = test::RunVelkCli({u"-c"_qs, list});
  EXPECT_EQ(checked.Exit, 0) << checked.Out.constData() << checked.Err.constData();
  EXPECT_EQ(checked.Out, "a.txt: OK\nb c.txt: OK\nsub/d.bin: OK\n3 files: 3 OK, 0 FAILED, 0 could not be read\n");
}

// A list velk-cli wrote in Base64, clear-signed: its header, inside the signed text, still says
// SHA-1 in Base64. The stored list was written by velk-cli -a sha1 -e base64 of a.txt.
TEST(TaggedLists, AClearSignedVelkListKeepsItsHeader) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  const QString list = test::StoredSignedList(u"sums.txt.asc"_qs, dir.PathOf({}));
  const test::TCliResult checked = test::RunVelkCli({u"-c"_qs, list});
  EXPECT_EQ(checked.Exit, 0) << checked.Out.constData() << checked.Err.constData();
  EXPECT_EQ(checked.Out, "a.txt: OK\n1 file: 1 OK, 0 FAILED, 0 could not be read\n");
}

// xxHash3-128 has MD5's 32 digits, and a file can be made to have any chosen xxHash3-128: a list
// that only xxHash3-128 fits is not read with it. Where no cryptographic algorithm has the length,
// a checksum that fits is taken, and velk-cli says what that is worth.
TEST(ForeignListsByDigest, AForgeableChecksumIsNotGuessedWhereACryptographicDigestFits) {
  test::TTempFolder dir;
  dir.Write(u"abc"_qs, QByteArray("abc"));
  const std::optional<QByteArray> xxh128 = ToolOutput(u"xxhsum"_qs, {u"-H2"_qs, u"abc"_qs}, dir.PathOf({}));
  const std::optional<QByteArray> xxh32 = ToolOutput(u"xxhsum"_qs, {u"-H0"_qs, u"abc"_qs}, dir.PathOf({}));
  if (!xxh128 || !xxh32) GTEST_SKIP() << "xxhsum is not installed";

  const QString forged = dir.Write(u"checksums.txt"_qs, *xxh128);
  const test::TCliResult refused = test::RunVelkCli({u"-c"_qs, forged});
  EXPECT_EQ(refused.Exit, 1);
  EXPECT_EQ(refused.Out, "abc: FAILED\n1 file: 0 OK, 1 FAILED, 0 could not be read\n");
  EXPECT_TRUE(refused.Err.startsWith("velk-cli: " + forged.toUtf8() +
                                     ": Read as MD5: the algorithm could not be told from the files\n"))
      << refused.Err.constData();

  const QString checksum = dir.Write(u"short.txt"_qs, *xxh32);
  const test::TCliResult taken = test::RunVelkCli({u"-c"_qs, checksum});
  EXPECT_EQ(taken.Exit, 0) << taken.Out.constData();
  EXPECT_EQ(taken.Out, "abc: OK\n1 file: 1 OK, 0 FAILED, 0 could not be read\n");
  EXPECT_EQ(taken.Err,
            "velk-cli: " + checksum.toUtf8() + ": Read as xxHash-32: a checksum, not proof against tampering\n");
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ForeignLists,
    testing::Values(TForeignList{"md5sum", u"md5sum"_qs, {}, u"sums.md5"_qs, 22},
                    TForeignList{"md5sum_binary", u"md5sum"_qs, {u"-b"_qs}, u"sums.md5"_qs, 22},
                    TForeignList{"sha1sum", u"sha1sum"_qs, {}, u"sums.sha1"_qs, 24},
                    TForeignList{"sha224sum", u"sha224sum"_qs, {}, u"sums.sha224"_qs, 25},
                    TForeignList{"sha256sum", u"sha256sum"_qs, {}, u"sums.sha256"_qs, 26},
                    TForeignList{"sha256sum_binary", u"sha256sum"_qs, {u"-b"_qs}, u"sums.sha256"_qs, 26},
                    TForeignList{"sha384sum", u"sha384sum"_qs, {}, u"sums.sha384"_qs, 27},
                    TForeignList{"sha512sum", u"sha512sum"_qs, {}, u"sums.sha512"_qs, 28},
                    TForeignList{"b3sum", u"b3sum"_qs, {}, u"sums.blake3"_qs, 11},
                    TForeignList{"MD5SUMS", u"md5sum"_qs, {}, u"MD5SUMS"_qs, 22},
                    TForeignList{"SHA512SUMS", u"sha512sum"_qs, {}, u"SHA512SUMS"_qs, 28},
                    TForeignList{"B2SUMS", u"b2sum"_qs, {}, u"B2SUMS"_qs, alBlake2b512},
                    TForeignList{"B2SUMS_l256", u"b2sum"_qs, {u"-l"_qs, u"256"_qs}, u"B2SUMS"_qs, alBlake2b256},
                    TForeignList{"b3sums_txt", u"b3sum"_qs, {}, u"b3sums.txt"_qs, 11},
                    TForeignList{"xxhsum_xxh32", u"xxhsum"_qs, {u"-H0"_qs}, u"sums.xxh32"_qs, 46},
                    TForeignList{"xxhsum_xxh64", u"xxhsum"_qs, {u"-H1"_qs}, u"sums.xxh64"_qs, 47}),
    [](const testing::TestParamInfo<TForeignList>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace velk

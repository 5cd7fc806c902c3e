#include <gtest/gtest.h>

#include <QSet>

#include "cli/algorithm_spelling.h"
#include "cli/cli_options.h"
#include "core/algorithm_catalogue.h"

namespace velk {
namespace {

TEST(CliOptions, AcceptedForms) {
  struct Case { QStringList args; int algorithm, encoding, workers; bool lowercase; QStringList paths; };
  const Case cases[] = {
      {{u"-a"_qs, u"crc-32"_qs, u"f"_qs}, 13, 0, 0, false, {u"f"_qs}},
      {{u"-aCRC-64"_qs, u"-ebase64url"_qs, u"f"_qs}, 15, 3, 0, false, {u"f"_qs}},
      {{u"--algorithm=Adler-32"_qs, u"--encoding"_qs, u"BASE32"_qs, u"-j"_qs, u"3"_qs, u"--lowercase"_qs, u"f"_qs, u"g"_qs},
       0, 1, 3, true, {u"f"_qs, u"g"_qs}},
      {{u"-a"_qs, u"CRC-16"_qs, u"--"_qs, u"-a"_qs, u"--lowercase"_qs}, 12, 0, 0, false, {u"-a"_qs, u"--lowercase"_qs}},
      {{u"-a"_qs, u"CRC-32C"_qs, u"-"_qs}, 14, 0, 0, false, {u"-"_qs}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    const TCliParse p = ParseCliArguments(c.args);
    ASSERT_TRUE(p.Options) << p.Error.toStdString();
    EXPECT_EQ(p.Options->Choice.Algorithm, c.algorithm);
    EXPECT_EQ(p.Options->Choice.Encoding, c.encoding);
    EXPECT_EQ(p.Options->Workers, c.workers);
    EXPECT_EQ(p.Options->Choice.Lowercase, c.lowercase);
    EXPECT_EQ(p.Options->Paths, c.paths);
  }
}

TEST(CliOptions, RejectedForms) {
  const QStringList cases[] = {
      {},
      {u"-a"_qs, u"crc-32"_qs},          // no paths
      {u"-a"_qs},                        // no value
      {u"-a"_qs, u"SHA-999"_qs, u"f"_qs},
      {u"-a"_qs, u"crc-32"_qs, u"-e"_qs, u"base58"_qs, u"f"_qs},
      {u"-a"_qs, u"crc-32"_qs, u"-j"_qs, u"0"_qs, u"f"_qs},
      {u"-a"_qs, u"crc-32"_qs, u"-j"_qs, u"x"_qs, u"f"_qs},
      {u"-a"_qs, u"crc-32"_qs, u"--frobnicate"_qs, u"f"_qs},
      {u"-a"_qs, u"crc-32"_qs, u"--algorithmX"_qs, u"f"_qs},
  };
  for (const QStringList& args : cases) {
    const TCliParse p = ParseCliArguments(args);
    EXPECT_FALSE(p.Options) << args.join(u' ').toStdString();
    EXPECT_FALSE(p.Error.isEmpty());
  }
  EXPECT_TRUE(ParseCliArguments({u"--help"_qs}).Options->ShowHelp);
  EXPECT_TRUE(ParseCliArguments({u"--list-algorithms"_qs}).Options->ListAlgorithms);
  EXPECT_TRUE(ParseCliArguments({u"--version"_qs}).Options->ShowVersion);
}

TEST(CliOptions, AlgorithmSpellingsAndToolNames) {
  struct Case { const char* spelling; const char* algorithm; };
  const Case cases[] = {
      {"sha256", "SHA-256"},   {"SHA3-256", "SHA3-256"}, {"sha3256", "SHA3-256"},   {"crc32", "CRC-32"},
      {"Crc32c", "CRC-32C"},   {"md5", "MD5"},           {"sha512/256", "SHA-512/256"}, {"b3", "BLAKE3"},
      {"blake3", "BLAKE3"},    {"b2", "BLAKE2b-512"},    {"xxh32", "xxHash-32"},    {"xxh64", "xxHash-64"},
      {"XXH3", "xxHash3-64"},  {"xxh128", "xxHash3-128"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindAlgorithmBySpelling(QString::fromLatin1(c.spelling)), FindAlgorithmByName(QString::fromLatin1(c.algorithm)))
        << c.spelling;
  // Leaving out hyphens joins no two catalogue names into one spelling.
  for (int i = 0; i < kAlgorithmCount; ++i) EXPECT_EQ(FindAlgorithmBySpelling(AlgorithmName(i).remove(u'-')), TAlgorithm(i));
  for (const char* unknown : {"", "-", "sha", "b4", "sha-257x"})
    EXPECT_EQ(FindAlgorithmBySpelling(QString::fromLatin1(unknown)), std::nullopt) << unknown;
}

// The completions offer only what -a takes, each spelling once, the tools' spellings with the
// catalogue's names.
TEST(CliOptions, TheSpellingsOfferedAreTakenByTheAlgorithmOption) {
  const QStringList spellings = AlgorithmSpellings();
  for (const QString& spelling : spellings) {
    const TCliParse p = ParseCliArguments({u"-a"_qs, spelling, u"f"_qs});
    EXPECT_TRUE(p.Options) << spelling.toStdString() << ": " << p.Error.toStdString();
  }
  EXPECT_EQ(QSet<QString>(spellings.begin(), spellings.end()).size(), spellings.size());
  for (int i = 0; i < kAlgorithmCount; ++i) EXPECT_TRUE(spellings.contains(AlgorithmName(i)));
  for (const char* tools : {"sha256", "sha512/256", "crc32", "b3", "b2", "xxh3", "xxh128"})
    EXPECT_TRUE(spellings.contains(QString::fromLatin1(tools))) << tools;
  // Only the case differs, or two numbers would run together.
  for (const char* left : {"md5", "blake3", "sha3256", "shake12864"})
    EXPECT_FALSE(spellings.contains(QString::fromLatin1(left))) << left;
}

TEST(CliOptions, UnknownAlgorithmNamesTheClosest) {
  EXPECT_EQ(ClosestAlgorithmNames(u"sha265").first(), u"SHA-256"_qs);
  EXPECT_TRUE(ClosestAlgorithmNames(u"blake4").contains(u"BLAKE3"_qs));
  EXPECT_EQ(ClosestAlgorithmNames(u"md6"), (QStringList{u"MD4"_qs, u"MD5"_qs}));
  EXPECT_EQ(ClosestAlgorithmNames(u"xxh65").first(), u"xxHash-64"_qs);  // near a tool's name too
  EXPECT_TRUE(ClosestAlgorithmNames(u"frobnicator"_qs).isEmpty());
  const TCliParse p = ParseCliArguments({u"-a"_qs, u"sha265"_qs, u"f"_qs});
  EXPECT_TRUE(p.Error.contains(u"did you mean SHA-256"_qs)) << p.Error.toStdString();
}

TEST(CliOptions, ListsInAndOut) {
  const TCliParse written = ParseCliArguments({u"-a"_qs, u"crc-32"_qs, u"--csv"_qs, u"-o"_qs, u"out.csv"_qs, u"f"_qs});
  ASSERT_TRUE(written.Options) << written.Error.toStdString();
  EXPECT_TRUE(written.Options->Csv);
  EXPECT_EQ(written.Options->Output, u"out.csv"_qs);

  // -c needs no paths, and no available algorithm until the list has named its own.
  const TCliParse checked = ParseCliArguments({u"--check=sums.md5"_qs});
  ASSERT_TRUE(checked.Options) << checked.Error.toStdString();
  EXPECT_EQ(checked.Options->CheckLists, QStringList{u"sums.md5"_qs});
  EXPECT_TRUE(ParseCliArguments({u"-c"_qs, u"l"_qs, u"--csv"_qs, u"-o"_qs, u"r.csv"_qs}).Options);

  const QStringList rejected[] = {
      {u"-c"_qs, u"l"_qs, u"m"_qs, u"-o"_qs, u"x"_qs},  // -o for one list only
      {u"--quiet"_qs, u"f"_qs},                     // check switches without -c
      {u"--ignore-missing"_qs, u"f"_qs},
      {u"-c"_qs, u"l"_qs, u"--csv"_qs},             // verdicts and CSV on one output
      {u"-c"_qs, u""_qs},
      {u"-a"_qs, u"crc-32"_qs, u"-o"_qs, u""_qs, u"f"_qs},
      {u"--gnu"_qs, u"-c"_qs, u"l"_qs},             // verdicts have one form
      {u"--gnu"_qs, u"--csv"_qs, u"f"_qs},
      {u"--gnu"_qs, u"-e"_qs, u"base64"_qs, u"f"_qs},  // the tools read hex only
      {u"--gnu"_qs, u"-a"_qs, u"entropy"_qs, u"f"_qs},
  };
  for (const QStringList& args : rejected) EXPECT_FALSE(ParseCliArguments(args).Options) << args.join(u' ').toStdString();
}

// The tools' lines to standard output wherever they hold the digests, the window's list to -o's
// file unless its name promises the tools' list; what is asked for, else.
TEST(CliOptions, LineForm) {
  struct Case { QStringList args; bool gnu; };
  const Case cases[] = {
      {{u"f"_qs}, true},
      {{u"-a"_qs, u"adler-32"_qs, u"f"_qs}, true},  // a tagged line, as cksum reads it
      {{u"--format=velk"_qs, u"f"_qs}, false},
      {{u"--format"_qs, u"VELK"_qs, u"--gnu"_qs, u"f"_qs}, true},  // the last one given
      {{u"-e"_qs, u"base64"_qs, u"f"_qs}, false},
      {{u"-a"_qs, u"entropy"_qs, u"f"_qs}, false},
      {{u"--csv"_qs, u"f"_qs}, false},
      {{u"-o"_qs, u"l.sha256"_qs, u"f"_qs}, false},
      {{u"-o"_qs, u"dir/SHA256SUMS"_qs, u"f"_qs}, true},
      {{u"-a"_qs, u"b3"_qs, u"-o"_qs, u"B3SUMS.txt"_qs, u"f"_qs}, true},
      {{u"--gnu"_qs, u"-o"_qs, u"l.sha256"_qs, u"f"_qs}, true},
      {{u"--format"_qs, u"velk"_qs, u"-o"_qs, u"SHA256SUMS"_qs, u"f"_qs}, false},
      {{u"-e"_qs, u"base64"_qs, u"-o"_qs, u"B3SUMS"_qs, u"f"_qs}, false},  // no tool reads Base64
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    const TCliParse p = ParseCliArguments(c.args);
    ASSERT_TRUE(p.Options) << p.Error.toStdString();
    EXPECT_EQ(WritesGnuLines(*p.Options), c.gnu);
  }
  const QStringList rejected[] = {
      {u"--format"_qs, u"csv"_qs, u"f"_qs},
      {u"--format"_qs, u"velk"_qs, u"-c"_qs, u"l"_qs},
      {u"--format=gnu"_qs, u"-e"_qs, u"base32"_qs, u"f"_qs},
      {u"-o"_qs, u"B3SUMS"_qs, u"f"_qs},  // a SHA-256 list under a BLAKE3 name
      {u"--gnu"_qs, u"-a"_qs, u"md5"_qs, u"-o"_qs, u"sha1sums.txt"_qs, u"f"_qs},
  };
  for (const QStringList& args : rejected) EXPECT_FALSE(ParseCliArguments(args).Options) << args.join(u' ').toStdString();
}

// No path: standard input when it is not a terminal, a usage error on one; -c reads its list
// from standard input either way, as sha256sum -c does.
TEST(CliOptions, NoPathIsStandardInputUnlessATerminal) {
  const TCliParse piped = ParseCliArguments({u"-a"_qs, u"b3"_qs}, siNotTerminal);
  ASSERT_TRUE(piped.Options) << piped.Error.toStdString();
  EXPECT_EQ(piped.Options->Paths, QStringList{u"-"_qs});
  EXPECT_EQ(ParseCliArguments({u"-a"_qs, u"b3"_qs}, siTerminal).Error, u"no files or folders given"_qs);
  EXPECT_EQ(ParseCliArguments({u"f"_qs}, siNotTerminal).Options->Paths, QStringList{u"f"_qs});
  const TCliParse checked = ParseCliArguments({u"-c"_qs}, siTerminal);
  ASSERT_TRUE(checked.Options);
  EXPECT_EQ(checked.Options->CheckLists, QStringList{u"-"_qs});
  EXPECT_TRUE(checked.Options->Paths.isEmpty());
}

// As with sha256sum -c: options go anywhere, every path is a list, and the switches are flags.
TEST(CliOptions, CheckTakesSeveralListsAndItsSwitchesAnywhere) {
  struct Case {
    QStringList args;
    QStringList lists;
    bool ignoreMissing, quiet, status, strict, warn;
  };
  const Case cases[] = {
      {{u"-c"_qs, u"--ignore-missing"_qs, u"SHA256SUMS"_qs}, {u"SHA256SUMS"_qs}, true, false, false, false, false},
      {{u"SHA256SUMS"_qs, u"-c"_qs, u"B3SUMS"_qs, u"--quiet"_qs}, {u"SHA256SUMS"_qs, u"B3SUMS"_qs}, false, true, false,
       false, false},
      {{u"--check=a"_qs, u"--status"_qs, u"--strict"_qs, u"--warn"_qs, u"b"_qs}, {u"a"_qs, u"b"_qs}, false, false, true,
       true, true},
      {{u"-c"_qs, u"-"_qs, u"--"_qs, u"--quiet"_qs}, {u"-"_qs, u"--quiet"_qs}, false, false, false, false, false},
      // No list: standard input, as sha256sum -c reads it.
      {{u"--quiet"_qs, u"-c"_qs}, {u"-"_qs}, false, true, false, false, false},
      {{u"-c"_qs, u"--"_qs}, {u"-"_qs}, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    const TCliParse p = ParseCliArguments(c.args);
    ASSERT_TRUE(p.Options) << p.Error.toStdString();
    EXPECT_TRUE(p.Options->Check);
    EXPECT_EQ(p.Options->CheckLists, c.lists);
    EXPECT_TRUE(p.Options->Paths.isEmpty());
    EXPECT_EQ(p.Options->IgnoreMissing, c.ignoreMissing);
    EXPECT_EQ(p.Options->Quiet, c.quiet);
    EXPECT_EQ(p.Options->Status, c.status);
    EXPECT_EQ(p.Options->Strict, c.strict);
    EXPECT_EQ(p.Options->Warn, c.warn);
  }
}

}  // namespace
}  // namespace velk

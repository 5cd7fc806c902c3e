/*
 * Builds a BagIt bag for each test and runs velk-cli -c on it, checking what it prints and the
 * exit status. TBagFixture writes the payload, both payload manifests and the tag manifest. Each
 * test changes the fixture's files, and after any edit to a tag file or manifest it rewrites the
 * tag manifest, so that only the intended fault remains. The tests cover a valid bag, each single
 * way a bag stops being valid, and manifest lines that point outside data/.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "cli_process.h"
#include "support/bag_writer.h"
#include "support/temp_files.h"

namespace velk {
namespace {

using test::RunVelkCli;
using test::TCliResult;

// A bag with SHA-256 and SHA-512 manifests, of names with blanks, a line break (%0A in the
// manifests), a '%' and non-ASCII letters, as RFC 8493 writes them.
struct TBagFixture {
  // Every fixture gets a fresh temporary folder, and the bag lives in its bag/ subfolder.
  test::TTempFolder Dir;
  QString Bag = Dir.PathOf(u"bag"_qs);
  TBagFixture() {
    test::WriteBag(Bag,
                   {{"two  blanks.txt", "alpha"}, {"sub/line\nbreak 100%", "beta"}, {"caf\xc3\xa9.txt", "gamma"}},
                   {{"sha256", QCryptographicHash::Sha256}, {"sha512", QCryptographicHash::Sha512}});
  }
  void Write(const QString& relative, const QByteArray& bytes) const { Dir.Write(u"bag/"_qs + relative, bytes); }
  // This adds to an existing file. A manifest that is already written keeps its lines, and the new
  // ones come after them.
  void Append(const QString& relative, const QByteArray& bytes) const {
    QFile file(Bag + u'/' + relative);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(bytes);
  }
  // A line of both payload manifests, the tag manifest brought up to date.
  void AddManifestLines(const QByteArray& path, const QByteArray& contents) const {
    // Both manifests get the line. A file named in only one of them is a separate fault, covered
    // by "a file in one manifest only".
    Append(u"manifest-sha256.txt"_qs, test::HexDigest(contents, QCryptographicHash::Sha256) + ' ' + path + '\n');
    Append(u"manifest-sha512.txt"_qs, test::HexDigest(contents, QCryptographicHash::Sha512) + ' ' + path + '\n');
    test::WriteTagManifest(Bag);
  }
};

TEST(BagCheck, AValidBagByItsFolderOrItsManifest) {
  TBagFixture f;
  const QByteArray expected =
      "data/caf\xc3\xa9.txt: OK\n"
      "\\data/sub/line\\nbreak 100%: OK\n"
      "data/two  blanks.txt: OK\n"
      "bag-info.txt: OK\nbagit.txt: OK\nmanifest-sha256.txt: OK\nmanifest-sha512.txt: OK\n"
      "7 files: 7 OK, 0 FAILED, 0 could not be read\n"
      "BAG: valid\n";
  // The bag's folder and any one of its manifests both select the whole bag, so both runs must
  // print the same seven lines and the same verdict.
  for (const QString& argument : {f.Bag, f.Bag + u"/manifest-sha512.txt"_qs}) {
    const TCliResult result = RunVelkCli({u"-c"_qs, argument});
    EXPECT_EQ(result.Exit, 0) << result.Err.constData();
    EXPECT_EQ(result.Out, expected);
  }
  const TCliResult quiet = RunVelkCli({u"-c"_qs, u"--quiet"_qs, f.Bag});
  EXPECT_EQ(quiet.Exit, 0);
  EXPECT_EQ(quiet.Out, "");
}

TEST(BagCheck, EachWayABagStopsBeingValid) {
  struct Case {
    const char* what;
    std::function<void(const TBagFixture&)> change;
    QByteArray line;     // a line of the output
    QByteArray verdict;  // the last line
  };
  const Case cases[] = {
      {"a changed file", [](const auto& f) { f.Write(u"data/café.txt"_qs, "GAMMA"); },
       "data/caf\xc3\xa9.txt: FAILED", "BAG: not valid: 1 file FAILED"},
      {"a missing file", [](const auto& f) { QFile::remove(f.Bag + u"/data/two  blanks.txt"_qs); },
       "data/two  blanks.txt: No such file or directory",
       "BAG: not valid: 1 file missing; Payload-Oxum is 14.3, data/ holds 9.2"},
      {"an extra file", [](const auto& f) { f.Write(u"data/sub/extra"_qs, "x"); }, "data/sub/extra: NEW",
       "BAG: not valid: 1 file in data/ no manifest names; Payload-Oxum is 14.3, data/ holds 15.4"},
      {"a changed tag file", [](const auto& f) { f.Append(u"bag-info.txt"_qs, "Contact-Name: someone\n"); },
       "bag-info.txt: FAILED", "BAG: not valid: 1 file FAILED"},
      {"a wrong Oxum",
       [](const auto& f) {
         // The tag manifest is rewritten so that bag-info.txt itself verifies as OK, and only the
         // wrong Oxum is left.
         f.Write(u"bag-info.txt"_qs, "Payload-Oxum: 15.3\n");
         test::WriteTagManifest(f.Bag);
       },
       "bag-info.txt: OK", "BAG: not valid: Payload-Oxum is 15.3, data/ holds 14.3"},
      {"a file in one manifest only",
       [](const auto& f) {
         f.Write(u"data/late"_qs, "");
         f.Append(u"manifest-sha256.txt"_qs, test::HexDigest("", QCryptographicHash::Sha256) + " data/late\n");
         // The empty file adds no octets but one more file, so 14.4 is correct and the verdict can
         // only come from the manifests disagreeing.
         f.Write(u"bag-info.txt"_qs, "Payload-Oxum: 14.4\n");
         test::WriteTagManifest(f.Bag);
       },
       "data/late: OK", "BAG: not valid: 1 file not in every payload manifest"},
      {"fetch.txt names a file not fetched",
       [](const auto& f) {
         f.Write(u"fetch.txt"_qs, "https://example.org/late 4 data/late\n");
         f.AddManifestLines("data/late", "late");
       },
       "data/late: No such file or directory",
       "BAG: not valid: not complete: 1 file to be fetched fetch.txt names, VELK fetches nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBagFixture f;
    c.change(f);
    const TCliResult result = RunVelkCli({u"-c"_qs, f.Bag});
    EXPECT_EQ(result.Exit, 1);
    // Trimming drops the final line break, so the last element is the verdict line and not an
    // empty string.
    const QList<QByteArray> lines = result.Out.trimmed().split('\n');
    EXPECT_TRUE(lines.contains(c.line)) << result.Out.constData();
    EXPECT_EQ(lines.last(), c.verdict);
  }
}

// A manifest must never make VELK read a file outside the bag: not by "..", not by a full path,
// not through a link in data/.
TEST(BagCheck, NoFileOutsideTheBagIsRead) {
  TBagFixture f;
  const QByteArray secret = "not the bag's";
  const QString outside = f.Dir.Write(u"secret"_qs, secret);
  f.AddManifestLines("data/../../secret", secret);
  f.AddManifestLines(outside.toUtf8(), secret);
  ASSERT_EQ(QFile::link(outside, f.Bag + u"/data/link"_qs), true);
  f.AddManifestLines("data/link", secret);
  const TCliResult result = RunVelkCli({u"-c"_qs, f.Bag});
  EXPECT_EQ(result.Exit, 1);
  // The full path itself contains "secret", so this check also requires that a line outside data/
  // is reported by its number and never by its name.
  EXPECT_FALSE(result.Out.contains("secret")) << result.Out.constData();
  EXPECT_TRUE(result.Out.contains("data/link: a link to a file outside the bag, not read\n")) << result.Out.constData();
  EXPECT_TRUE(result.Out.contains("BAG: not valid: manifest-sha256.txt: line 4 names a file outside data/; "
                                  "manifest-sha256.txt: line 5 names a file outside data/; "))
      << result.Out.constData();
}

}  // namespace
}  // namespace velk

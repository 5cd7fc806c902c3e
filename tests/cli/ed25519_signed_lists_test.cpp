// velk-cli says who signed a list with signify or minisign before its verdicts, and a list whose
// signature is bad verifies no file. The signatures are made by the real tools with the keys kept
// with the tests; the user's keys are those of a configuration folder of the test's own.
#include <gtest/gtest.h>

#include <QFile>

#include "cli_process.h"
#include "support/ed25519_signer.h"
#include "support/temp_files.h"
#include "support/test_signer.h"

namespace velk {
namespace {

using test::TCliResult;
using test::TestKey;

// Expected standard output when the list's signature holds: one verdict and the summary.
const QByteArray kOk = "good.txt: OK\n1 file: 1 OK, 0 FAILED, 0 could not be read\n";
// With a bad signature the file is counted as could not be read, not as FAILED.
const QByteArray kNotChecked =
    "good.txt: Not checked: the list's signature is bad\n1 file: 0 OK, 0 FAILED, 1 could not be read\n";
const QByteArray kBySignify = "velk-cli: LIST: Signed by VELK test signify key public key (6827 5220 7D8D E7C6)\n";

// Each case runs velk-cli -c LIST in a fresh folder whose XDG_CONFIG_HOME is its own, so the only
// keys known are those the case installs.
TEST(Ed25519SignedLists, TheSignatureDecidesWhetherAnyFileVerifies) {
  test::TTempFolder made;
  made.Write(u"good.txt"_qs, "good\n");
  // OpenBSD signs tagged lines.
  const std::optional<QByteArray> list =
      test::ToolOutput(u"sha256sum"_qs, {u"--tag"_qs, u"good.txt"_qs}, made.PathOf({}));
  // A tool that cannot start gives no list, so the test is skipped instead of failed.
  if (!list) GTEST_SKIP() << "sha256sum is not installed";
  const QString signifyKey = TestKey(u"signify-good.sec"_qs), minisignKey = TestKey(u"minisign-good.key"_qs);
  const std::optional<QByteArray> signify = test::Ed25519Signed(test::esSignify, *list, signifyKey),
                                  embedded = test::Ed25519Signed(test::esSignifyEmbedded, *list, signifyKey),
                                  minisign = test::Ed25519Signed(test::esMinisign, *list, minisignKey);
  if (!signify || !embedded) GTEST_SKIP() << "signify-openbsd is not installed";
  if (!minisign) GTEST_SKIP() << "minisign is not installed";
  // Renaming the file inside the list keeps its format but breaks every signature made over it.
  const QByteArray changed = QByteArray(*list).replace("good.txt", "evil.txt");
  const QString otherKey = TestKey(u"signify-other.pub"_qs);
  struct Case {
    const char* why;
    QByteArray list;
    QString signatureName;  // beside the list, "LIST.sig"; none for a list that carries its own
    QByteArray signature;
    bool keysInstalled;  // the good keys are in the user's keys folder
    QStringList args;
    int exit;
    QByteArray out, err;
  };
  // Shared by both changed-list signify cases.
  const QByteArray bad = "velk-cli: LIST: the list's signature is BAD: it was changed after signing\n";
  // A key the user lacks leaves the verdicts as a good key would, while --signed-by with a
  // different key stops every check: exit 1 and no standard output.
  const Case cases[] = {
      {"signify, detached", *list, u"LIST.sig"_qs, *signify, true, {}, 0, kOk, kBySignify},
      {"signify, the list embedded", *embedded, {}, {}, true, {}, 0, kOk, kBySignify},
      {"minisign", *list, u"LIST.minisig"_qs, *minisign, true, {}, 0, kOk,
       "velk-cli: LIST: Signed by minisign public key F86031E967439570 (F860 31E9 6743 9570), trusted comment: "},
      {"signify, a list changed", changed, u"LIST.sig"_qs, *signify, true, {}, 1,
       QByteArray(kNotChecked).replace("good.txt", "evil.txt"), bad},
      {"signify, an embedded list changed", QByteArray(*embedded).replace("good.txt", "evil.txt"), {}, {}, true, {},
       1, QByteArray(kNotChecked).replace("good.txt", "evil.txt"), bad},
      {"minisign, a changed trusted comment", *list, u"LIST.minisig"_qs,
       QByteArray(*minisign).replace("file:LIST", "file:EVIL"), true, {}, 1, kNotChecked,
       "velk-cli: LIST: the list's signature is BAD: its trusted comment was changed after signing\n"},
      {"a key the user does not have changes no verdict", *list, u"LIST.sig"_qs, *signify, false, {}, 0, kOk,
       "velk-cli: LIST: signed by a signify key you do not have (key number 682752207D8DE7C6): VELK looks for its "
       ".pub file in CONFIG/VELK/keys, /etc/signify\n"},
      {"the key file asked for", *list, u"LIST.sig"_qs, *signify, false,
       {u"--signed-by"_qs, TestKey(u"signify-good.pub"_qs)}, 0, kOk,
       "velk-cli: LIST: Signed by VELK test signify key public key (6827 5220 7D8D E7C6)\n"},
      {"another key file asked for", *list, u"LIST.sig"_qs, *signify, true, {u"--signed-by"_qs, otherKey}, 1, "",
       kBySignify + "velk-cli: LIST: no file was checked: the list has no good signature by " + otherKey.toUtf8() +
           "\n"},
      {"a good signature asked for", *embedded, {}, {}, true, {u"--require-signature"_qs}, 0, kOk, kBySignify},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new folder per case keeps one case's signature files and keys out of the next.
    test::TTempFolder at;
    at.Write(u"good.txt"_qs, "good\n");
    at.Write(u"LIST"_qs, c.list);
    // Embedded cases have an empty signature name and write no signature file.
    if (!c.signatureName.isEmpty()) at.Write(c.signatureName, c.signature);
    // The keys folder exists in every case and stays empty when keysInstalled is false.
    const QString config = at.MakeFolder(u"config/VELK/keys"_qs);
    if (c.keysInstalled) {
      for (const QString& key : {u"signify-good.pub"_qs, u"minisign-good.pub"_qs})
        ASSERT_TRUE(QFile::copy(TestKey(key), config + u'/' + key));
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The expected messages show velk-cli looking for keys under this config home, as
    // CONFIG/VELK/keys.
    environment.insert(u"XDG_CONFIG_HOME"_qs, at.PathOf(u"config"_qs));
    // RunTool is used instead of RunVelkCli so that this environment can be passed; -c comes
    // first, the case's options next and LIST last.
    const std::optional<TCliResult> run = test::RunTool(qEnvironmentVariable("VELK_CLI"),
                                                        QStringList{u"-c"_qs} + c.args + QStringList{u"LIST"_qs},
                                                        at.PathOf({}), environment);
    // Here velk-cli failing to start is a failure, not a skip.
    ASSERT_TRUE(run);
    EXPECT_EQ(run->Exit, c.exit) << run->Err.constData();
    EXPECT_EQ(run->Out, c.out);
    // CONFIG in the expected text stands for this case's own config path.
    const QByteArray err = QByteArray(c.err).replace("CONFIG", at.PathOf(u"config"_qs).toUtf8());
    // Only the start is compared, because a message such as minisign's trusted comment goes on
    // past the expected text.
    EXPECT_TRUE(run->Err.startsWith(err)) << run->Err.constData();
    // The two lines before an embedded list are no lines that fail to be checksum lines.
    EXPECT_FALSE(run->Err.contains("not a checksum line")) << run->Err.constData();
  }
}

// The key file holds a comment line and a short body that carries no key, and velk-cli refuses it
// with exit code 2.
TEST(Ed25519SignedLists, AKeyFileThatHoldsNoKeyIsRefused) {
  test::TTempFolder at;
  const QString path = at.Write(u"broken.pub"_qs, "untrusted comment: x\nRWQ=\n");
  const TCliResult run = test::RunVelkCli({u"--signed-by"_qs, path, u"-c"_qs, u"L"_qs});
  EXPECT_EQ(run.Exit, 2);
  EXPECT_TRUE(run.Err.contains("is no signify, minisign or OpenPGP public key file")) << run.Err.constData();
}

}  // namespace
}  // namespace velk

// velk-cli says who signed a list before its verdicts, and a list whose signature is bad
// verifies no file. The signatures are made by the real gpg with the keys kept with the tests;
// the user's keyring is a GnuPG home of the test's own holding their public keys.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "cli_process.h"
#include "support/temp_files.h"
#include "support/test_signer.h"

namespace velk {
namespace {

using test::TCliResult;
using test::TestKey;

// Expected standard error line naming the signer, with the fingerprint printed in groups of four.
// The loop replaces LIST with the list's file name before it compares.
const QByteArray kSigned = "velk-cli: LIST: Signed by VELK Test Signer <signer@example.invalid> "
                           "(C383 767F 88E9 900B 60A7 D589 0940 012A 11CF 66A6)\n";
// Standard output of checking the one-file list when its signature is accepted or there is none.
const QByteArray kOk = "good.txt: OK\n1 file: 1 OK, 0 FAILED, 0 could not be read\n";
// A list with a bad signature gets no file hashed. The file is counted under 'could not be read',
// so the summary shows no OK.
const QByteArray kNotChecked =
    "good.txt: Not checked: the list's signature is bad\n1 file: 0 OK, 0 FAILED, 1 could not be read\n";

// A user's GnuPG home whose keyring holds `keys` (armoured public key files kept with the tests).
class TUserKeyring {
 public:
  // Imports every named key file into a fresh temporary GnuPG home in one gpg --batch --import
  // run, so gpg never touches the user's own keyring. If gpg cannot be run, the result is empty
  // and the expectation passes, which leaves the test's own Ready() skip to decide.
  explicit TUserKeyring(const QStringList& keys) {
    QStringList args{u"--batch"_qs, u"--import"_qs};
    for (const QString& key : keys) args.append(TestKey(key));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"GNUPGHOME"_qs, Home.path());
    const std::optional<TCliResult> imported = test::RunTool(u"gpg"_qs, args, Home.path(), environment);
    EXPECT_TRUE(!imported || imported->Exit == 0);
  }
  // Each child process gets the system environment with GNUPGHOME pointed at this home, so
  // velk-cli sees only the imported public keys.
  QProcessEnvironment Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"GNUPGHOME"_qs, Home.path());
    return environment;
  }

 private:
  // The keyring lives as long as this object, so any Case that refers to it must be used while it
  // exists.
  QTemporaryDir Home;
};

// Runs velk-cli, its path taken from VELK_CLI, as -c with `args` before the list. A failed start
// fails the test and yields exit -1 with empty output, so later comparisons fail instead of
// crashing.
TCliResult Check(const QStringList& args, const QString& folder, const TUserKeyring& keyring) {
  const std::optional<TCliResult> run =
      test::RunTool(qEnvironmentVariable("VELK_CLI"), QStringList{u"-c"_qs} + args, folder, keyring.Environment());
  EXPECT_TRUE(run);
  return run.value_or(TCliResult{-1, {}, {}});
}

TEST(SignedLists, TheSignatureDecidesWhetherAnyFileVerifies) {
  const test::TTestSigner good(TestKey(u"good-secret.asc"_qs)), expired(TestKey(u"expired-secret.asc"_qs)),
      revoked(TestKey(u"revoked-secret.asc"_qs));
  // Ready() false for any of the three signers is taken as gpg missing, and the whole test is
  // skipped.
  if (!good.Ready() || !expired.Ready() || !revoked.Ready()) GTEST_SKIP() << "gpg is not installed";
  test::TTempFolder dir;
  dir.Write(u"good.txt"_qs, "good\n");
  // sha256sum writes the list, so the signed bytes are the tool's own line for good.txt.
  const std::optional<QByteArray> list = test::ToolOutput(u"sha256sum"_qs, {u"good.txt"_qs}, dir.PathOf({}));
  if (!list) GTEST_SKIP() << "sha256sum is not installed";
  // The list twice over gives content that differs from the signed list. It names good.txt twice,
  // which is why its case expects two lines and '2 files'.
  const QByteArray other = *list + *list;
  const QByteArray clear = good.ClearSigned(*list), detached = good.Detached(*list);
  ASSERT_FALSE(clear.isEmpty());
  ASSERT_FALSE(detached.isEmpty());
  QByteArray changedSignature = detached;
  // Flips one bit a fixed distance past the first blank line, which in an armoured signature ends
  // the header. The damage therefore lands in the signature data, whose resulting error text is
  // not fixed.
  changedSignature[changedSignature.indexOf("\n\n") + 40] ^= 1;
  // withoutGood lacks the good signer's key, which shows that a signature by an unknown key
  // changes no verdict unless a signature is required.
  const TUserKeyring all({u"good-public.asc"_qs, u"expired-public.asc"_qs, u"revoked-public.asc"_qs}),
      withoutGood({u"expired-public.asc"_qs});
  // An empty signatureName means no separate signature file is written. `keyring` refers to one of
  // the two locals above, which outlive the loop.
  struct Case {
    const char* why;
    QByteArray list;
    QString signatureName;  // beside the list, "SHA256SUMS.sign"
    QByteArray signature;
    QStringList args;
    const TUserKeyring& keyring;
    int exit;
    QByteArray out, err;
  };
  const QByteArray bad = "velk-cli: LIST: the list's signature is BAD: ";
  // The expected text that follows is either ' by ' plus the signer asked for, or a newline.
  const QByteArray refused = "velk-cli: LIST: no file was checked: the list has no good signature";
  // Detached signatures are found beside the list under .sign, .gpg, .asc or .sig, or anywhere
  // when named with --signature. When --signed-by (a fingerprint in either case, or a key file)
  // names someone other than the signer, or a required signature is missing, nothing is checked
  // and standard output stays empty.
  const Case cases[] = {
      {"clear-signed", clear, {}, {}, {}, all, 0, kOk, kSigned},
      {"a detached .sign", *list, u"SHA256SUMS.sign"_qs, detached, {}, all, 0, kOk, kSigned},
      {"a detached .gpg", *list, u"SHA256SUMS.gpg"_qs, detached, {}, all, 0, kOk, kSigned},
      {"a detached .asc", *list, u"SHA256SUMS.asc"_qs, detached, {}, all, 0, kOk, kSigned},
      {"a detached .sig", *list, u"SHA256SUMS.sig"_qs, detached, {}, all, 0, kOk, kSigned},
      {"named with --signature", *list, u"elsewhere.asc"_qs, detached, {u"--signature"_qs, u"elsewhere.asc"_qs},
       all, 0, kOk, kSigned},
      {"a clear-signed list changed", QByteArray(clear).replace("good.txt", "evil.txt"), {}, {}, {}, all, 1,
       QByteArray(kNotChecked).replace("good.txt", "evil.txt"), bad + "it was changed after signing\n"},
      {"a list changed after its detached signature", other, u"SHA256SUMS.sign"_qs, detached, {}, all, 1,
       "good.txt: Not checked: the list's signature is bad\ngood.txt: Not checked: the list's signature is bad\n"
       "2 files: 0 OK, 0 FAILED, 2 could not be read\n",
       bad + "it was changed after signing\n"},
      {"the detached signature of another list", *list, u"SHA256SUMS.sign"_qs, good.Detached(other), {}, all, 1,
       kNotChecked, bad + "it was changed after signing\n"},
      {"a changed signature", *list, u"SHA256SUMS.sign"_qs, changedSignature, {}, all, 1, kNotChecked, {}},
      {"a key that has expired", *list, u"SHA256SUMS.sign"_qs, expired.Detached(*list, u"20200101T120000"_qs), {},
       all, 1, kNotChecked, bad + "the key has expired\n"},
      {"a revoked key", revoked.ClearSigned(*list), {}, {}, {}, all, 1, kNotChecked, bad + "the key was revoked\n"},
      {"a key the user does not have changes no verdict", clear, {}, {}, {}, withoutGood, 0, kOk,
       "velk-cli: LIST: signed by a key you do not have (0xC383767F88E9900B60A7D5890940012A11CF66A6): import it "
       "with gpg to check\n"},
      {"an unsigned list changes no verdict", *list, {}, {}, {}, all, 0, kOk, ""},
      {"the signer asked for", clear, {}, {}, {u"--signed-by"_qs, u"c383767f88e9900b60a7d5890940012a11cf66a6"_qs},
       all, 0, kOk, kSigned},
      {"another signer asked for", clear, {}, {}, {u"--signed-by"_qs, u"4D0C0D9A08AAF0C0A7E94CFC120EC49E23CC41DA"_qs},
       all, 1, "", kSigned + refused + " by 4D0C 0D9A 08AA F0C0 A7E9 4CFC 120E C49E 23CC 41DA\n"},
      {"the key file asked for, which the user's keyring lacks", clear, {}, {},
       {u"--signed-by"_qs, TestKey(u"good-public.asc"_qs)}, withoutGood, 0, kOk, kSigned},
      {"another key file asked for", clear, {}, {}, {u"--signed-by"_qs, TestKey(u"expired-public.asc"_qs)}, all, 1,
       "", kSigned + refused + " by " + TestKey(u"expired-public.asc"_qs).toUtf8() + "\n"},
      {"a signature asked for, and none", *list, {}, {}, {u"--require-signature"_qs}, all, 1, "",
       "velk-cli: LIST: Not signed\n" + refused + "\n"},
      {"a signature asked for, by a key the user does not have", clear, {}, {}, {u"--require-signature"_qs},
       withoutGood, 1, "",
       "velk-cli: LIST: signed by a key you do not have (0xC383767F88E9900B60A7D5890940012A11CF66A6): import it "
       "with gpg to check\n" + refused + "\n"},
  };
  // A fresh folder per case keeps one case's signature file from being found by the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    test::TTempFolder at;
    at.Write(u"good.txt"_qs, "good\n");
    // The list is always SHA256SUMS, so LIST in the expected errors is rewritten to that name.
    const QString path = at.Write(u"SHA256SUMS"_qs, c.list);
    if (!c.signatureName.isEmpty()) at.Write(c.signatureName, c.signature);
    // The case's switches go before the list name.
    const TCliResult checked = Check(c.args + QStringList{u"SHA256SUMS"_qs}, at.PathOf({}), c.keyring);
    EXPECT_EQ(checked.Exit, c.exit) << checked.Err.constData();
    EXPECT_EQ(checked.Out, c.out);
    // An empty err with exit 0 means standard error must be empty, as for the unsigned list. An
    // empty err with a failure, as for the changed signature, means only the bad-signature prefix
    // is fixed.
    if (!c.err.isEmpty() || c.exit == 0) {
      EXPECT_EQ(checked.Err, QByteArray(c.err).replace("LIST", "SHA256SUMS"));
    } else {
      EXPECT_TRUE(checked.Err.startsWith(QByteArray(bad).replace("LIST", "SHA256SUMS"))) << checked.Err.constData();
    }
  }
}

// Misused signature switches are usage errors with exit 2: a 16-digit key ID where a whole
// fingerprint is needed, --signature or --require-signature without -c, and --signature with two
// lists. Each message is matched as a substring.
TEST(SignedLists, SignatureSwitchesAreChecked) {
  struct Case {
    QStringList args;
    QByteArray err;
  };
  const Case cases[] = {
      {{u"--signed-by"_qs, u"0940012A11CF66A6"_qs, u"-c"_qs, u"L"_qs},
       "--signed-by takes a key's whole fingerprint (40 hex digits) or a key file, not '0940012A11CF66A6'"},
      {{u"--signature"_qs, u"L.asc"_qs, u"f"_qs}, "--signature is meaningful only with -c"},
      {{u"--require-signature"_qs, u"f"_qs}, "--require-signature is meaningful only with -c"},
      {{u"--signature"_qs, u"L.asc"_qs, u"-c"_qs, u"L"_qs, u"M"_qs},
       "--signature names the signature of one list: give -c one list with it"},
  };
  for (const Case& c : cases) {
    const TCliResult run = test::RunVelkCli(c.args);
    EXPECT_EQ(run.Exit, 2);
    EXPECT_TRUE(run.Err.contains(c.err)) << run.Err.constData();
  }
}

}  // namespace
}  // namespace velk

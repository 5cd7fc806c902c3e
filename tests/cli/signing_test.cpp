// velk-cli --sign: what it writes is signed with the user's own key (a GnuPG home of the test's
// own holding the stored good key's secret), and the real gpg and velk-cli's own check both
// take the signature, and both refuse it once the list changed.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "cli_process.h"
#include "support/temp_files.h"
#include "support/test_signer.h"

namespace velk {
namespace {

using test::TCliResult;
using test::TestKey;

// The stored good key's whole fingerprint, used to name the signing key exactly. The check's
// expected signer text below begins with its first groups.
constexpr const char* kFingerprint = "C383767F88E9900B60A7D5890940012A11CF66A6";

// A user's GnuPG home whose keyring holds the secret keys (and so the public ones) of `keys`.
class TSigningHome {
 public:
  // Imports secret key files into a fresh GnuPG home, which brings their public keys along. Ready
  // records whether gpg ran and exited 0, and each test skips when it is false.
  explicit TSigningHome(const QStringList& keys) {
    QStringList args{u"--batch"_qs, u"--import"_qs};
    for (const QString& key : keys) args.append(TestKey(key));
    const std::optional<TCliResult> imported = test::RunTool(u"gpg"_qs, args, Home.path(), Environment());
    Ready = imported && imported->Exit == 0;
  }
  // Runs on every exit path, including skipped tests; gpgconf's result is not looked at.
  ~TSigningHome() {
    // The agent gpg started for signing would outlive its home.
    test::RunTool(u"gpgconf"_qs, {u"--kill"_qs, u"gpg-agent"_qs}, Home.path(), Environment());
  }
  // Every child process, whether gpg, gpgconf or velk-cli, gets GNUPGHOME set to this home, so
  // signing and checking use only its keys.
  QProcessEnvironment Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"GNUPGHOME"_qs, Home.path());
    return environment;
  }
  // Set only by the constructor. It is false both when gpg is missing and when the import fails,
  // and the tests report both as 'gpg is not installed'.
  bool Ready = false;

 private:
  QTemporaryDir Home;
};

// Runs velk-cli with `args` exactly as given, adding no -c. A failed start fails the test and
// yields exit -1 with no output.
TCliResult RunCli(const QStringList& args, const QString& folder, const TSigningHome& home) {
  const std::optional<TCliResult> run = test::RunTool(qEnvironmentVariable("VELK_CLI"), args, folder, home.Environment());
  EXPECT_TRUE(run);
  return run.value_or(TCliResult{-1, {}, {}});
}

// A file that cannot be opened reads as empty, so a missing file compares equal to an empty one.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Signing, WhatIsWrittenIsSignedAndBothGpgAndTheCheckTakeIt) {
  const TSigningHome home({u"good-secret.asc"_qs});
  if (!home.Ready) GTEST_SKIP() << "gpg is not installed";
  struct Case {
    const char* why;
    // `clear` selects a clear-signed list, which writes no .asc, over a detached LIST.asc.
    QStringList args;  // the list is written as LIST
    bool clear;
  };
  const Case cases[] = {
      {"hashing, a detached signature", {u"--sign"_qs, QString::fromLatin1(kFingerprint), u"a.txt"_qs}, false},
      {"hashing into a SUMS list, the key named by its mail",
       {u"--sign"_qs, u"<signer@example.invalid>"_qs, u"a.txt"_qs}, false},
      {"hashing, clear-signed", {u"--sign"_qs, QString::fromLatin1(kFingerprint), u"--clearsign"_qs, u"a.txt"_qs},
       true},
      {"the list -c writes", {u"--sign"_qs, QString::fromLatin1(kFingerprint), u"-c"_qs, u"in.sha256"_qs}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    test::TTempFolder at;
    at.Write(u"a.txt"_qs, "a\n");
    at.Write(u"in.sha256"_qs, "87428fc522803d31065e7bce3cf03fe475096631e5e07bbd7a0fde60c4cf25c7  a.txt\n");
    // A case whose description mentions SUMS writes SHA256SUMS instead of LIST, which tests
    // signing under the tool's list name.
    const QString list = QString::fromLatin1(std::strstr(c.why, "SUMS") ? "SHA256SUMS" : "LIST");
    const TCliResult signing = RunCli(c.args + QStringList{u"-o"_qs, list}, at.PathOf({}), home);
    ASSERT_EQ(signing.Exit, 0) << signing.Err.constData();
    // A detached signature is expected under the list's own name plus .asc.
    const QString signature = c.clear ? QString() : list + u".asc"_qs;
    EXPECT_EQ(QFile::exists(at.PathOf(list + u".asc"_qs)), !c.clear);
    // gpg --verify takes a clear-signed file alone, or the signature followed by the signed data.
    const QStringList verify = c.clear ? QStringList{u"--verify"_qs, list}
                                       : QStringList{u"--verify"_qs, signature, list};
    const std::optional<TCliResult> gpg = test::RunTool(u"gpg"_qs, verify, at.PathOf({}), home.Environment());
    ASSERT_TRUE(gpg);
    EXPECT_EQ(gpg->Exit, 0) << gpg->Err.constData();
    // velk-cli's own check must find the signature beside the list and name the signer on standard
    // error.
    const TCliResult checked = RunCli({u"-c"_qs, list}, at.PathOf({}), home);
    EXPECT_EQ(checked.Exit, 0) << checked.Err.constData();
    EXPECT_TRUE(checked.Err.contains("Signed by VELK Test Signer <signer@example.invalid> (C383 767F"))
        << checked.Err.constData();

    // One byte of a digest changed after signing: both say the signature is bad.
    QByteArray changed = Contents(at.PathOf(list));
    // Flips the low bit of the byte four before the first 'a.txt'. In both the two-space and the '
    // *' line forms, that byte lies in the digest just before the name.
    changed[changed.indexOf("a.txt") - 4] ^= 1;
    at.Write(list, changed);
    const std::optional<TCliResult> gpgAfter = test::RunTool(u"gpg"_qs, verify, at.PathOf({}), home.Environment());
    ASSERT_TRUE(gpgAfter);
    EXPECT_NE(gpgAfter->Exit, 0);
    const TCliResult checkedAfter = RunCli({u"-c"_qs, list}, at.PathOf({}), home);
    // A bad signature is a failed check, exit 1, not a usage error, which exits with 2.
    EXPECT_EQ(checkedAfter.Exit, 1);
    EXPECT_TRUE(checkedAfter.Err.contains("the list's signature is BAD: it was changed after signing"))
        << checkedAfter.Err.constData();
  }
}

TEST(Signing, AKeyThatCannotSignLeavesTheOldListAndSignatureAsTheyWere) {
  // Two secret keys and one public-only key. This lets the bare domain match two secret keys, and
  // lets the expired address match only a public key.
  const TSigningHome home({u"good-secret.asc"_qs, u"revoked-secret.asc"_qs, u"expired-public.asc"_qs});
  if (!home.Ready) GTEST_SKIP() << "gpg is not installed";
  struct Case {
    QString keyId;
    QByteArray err;
  };
  const Case cases[] = {
      {u"nobody@example.invalid"_qs, "no key in your GnuPG keyring matches 'nobody@example.invalid'"},
      {u"expired@example.invalid"_qs,
       "no secret key for 'expired@example.invalid': your keyring holds only its public key"},
      {u"example.invalid"_qs, "'example.invalid' names 2 secret keys ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyId.toStdString());
    test::TTempFolder at;
    at.Write(u"a.txt"_qs, "a\n");
    at.Write(u"LIST"_qs, "old list\n");
    at.Write(u"LIST.asc"_qs, "old signature\n");
    // Detached and clear-signed output are both tried against the same old files. After each
    // failed run, LIST and LIST.asc must still hold their old text.
    for (const bool clear : {false, true}) {
      const QStringList clearSign = clear ? QStringList{u"--clearsign"_qs} : QStringList{};
      const TCliResult run =
          RunCli(QStringList{u"--sign"_qs, c.keyId, u"-o"_qs, u"LIST"_qs, u"a.txt"_qs} + clearSign, at.PathOf({}), home);
      EXPECT_EQ(run.Exit, 1);
      EXPECT_TRUE(run.Err.contains(c.err)) << run.Err.constData();
      EXPECT_EQ(Contents(at.PathOf(u"LIST"_qs)), "old list\n");
      EXPECT_EQ(Contents(at.PathOf(u"LIST.asc"_qs)), "old signature\n");
    }
  }
}

TEST(Signing, AListOfTheFolderItIsWrittenInHoldsNeitherItNorTheSignatureItReplaces) {
  const TSigningHome home({u"good-secret.asc"_qs});
  if (!home.Ready) GTEST_SKIP() << "gpg is not installed";
  test::TTempFolder at;
  at.Write(u"a.txt"_qs, "a\n");
  at.Write(u"SHA256SUMS"_qs, "old list\n");
  at.Write(u"SHA256SUMS.asc"_qs, "old signature\n");
  const TCliResult run = RunCli({u"--sign"_qs, QString::fromLatin1(kFingerprint), u"-o"_qs, u"SHA256SUMS"_qs, u"."_qs},
                                at.PathOf({}), home);
  ASSERT_EQ(run.Exit, 0) << run.Err.constData();
  EXPECT_EQ(Contents(at.PathOf(u"SHA256SUMS"_qs)),
            "87428fc522803d31065e7bce3cf03fe475096631e5e07bbd7a0fde60c4cf25c7  ./a.txt\n");
  const TCliResult checked = RunCli({u"-c"_qs, u"SHA256SUMS"_qs}, at.PathOf({}), home);
  EXPECT_EQ(checked.Exit, 0) << checked.Err.constData();
}

// --update of a signed list signs it anew: gpg takes the new signature over the updated list.
TEST(Signing, AnUpdatedListIsSignedAnew) {
  const TSigningHome home({u"good-secret.asc"_qs});
  if (!home.Ready) GTEST_SKIP() << "gpg is not installed";
  test::TTempFolder at;
  at.Write(u"a.txt"_qs, "a\n");
  // Creates the first signed list and its SHA256SUMS.asc with a detached signature.
  ASSERT_EQ(RunCli({u"--sign"_qs, QString::fromLatin1(kFingerprint), u"-o"_qs, u"SHA256SUMS"_qs, u"a.txt"_qs},
                   at.PathOf({}), home)
                .Exit,
            0);
  // Kept so the test can show the signature file was rewritten, not left as it was.
  const QByteArray oldSignature = Contents(at.PathOf(u"SHA256SUMS.asc"_qs));
  at.Write(u"b.txt"_qs, "b\n");
  const TCliResult updated = RunCli({u"--update"_qs, u"--sign"_qs, QString::fromLatin1(kFingerprint), u"SHA256SUMS"_qs},
                                    at.PathOf({}), home);
  ASSERT_EQ(updated.Exit, 0) << updated.Err.constData();
  // The new file's line comes last, in the tool's two-space form, because the list has a SUMS
  // name.
  EXPECT_TRUE(Contents(at.PathOf(u"SHA256SUMS"_qs)).endsWith("  b.txt\n"));
  EXPECT_NE(Contents(at.PathOf(u"SHA256SUMS.asc"_qs)), oldSignature);
  const std::optional<TCliResult> gpg = test::RunTool(
      u"gpg"_qs, {u"--verify"_qs, u"SHA256SUMS.asc"_qs, u"SHA256SUMS"_qs}, at.PathOf({}), home.Environment());
  ASSERT_TRUE(gpg);
  EXPECT_EQ(gpg->Exit, 0) << gpg->Err.constData();
}

// Each misuse is a usage error with exit 2. -o - counts as no file to sign, --clearsign needs
// --sign and is refused with --csv, and a key of only a space counts as no key.
TEST(Signing, SigningSwitchesAreChecked) {
  struct Case {
    QStringList args;
    QByteArray err;
  };
  const Case cases[] = {
      {{u"--sign"_qs, u"K"_qs, u"f"_qs}, "--sign signs the file -o writes: give -o FILE"},
      {{u"--sign"_qs, u"K"_qs, u"-o"_qs, u"-"_qs, u"f"_qs}, "--sign signs the file -o writes: give -o FILE"},
      {{u"--clearsign"_qs, u"-o"_qs, u"L"_qs, u"f"_qs}, "--clearsign is meaningful only with --sign KEYID"},
      {{u"--sign"_qs, u"K"_qs, u"--clearsign"_qs, u"--csv"_qs, u"-o"_qs, u"L"_qs, u"f"_qs},
       "--clearsign makes a checksum list a signed message: not with --csv"},
      {{u"--sign"_qs, u" "_qs, u"-o"_qs, u"L"_qs, u"f"_qs}, "--sign needs a key"},
  };
  for (const Case& c : cases) {
    const TCliResult run = test::RunVelkCli(c.args);
    EXPECT_EQ(run.Exit, 2);
    EXPECT_TRUE(run.Err.contains(c.err)) << run.Err.constData();
  }
  // /dev/null as the -o target is refused because a device or pipe cannot be signed.
  const TCliResult device = test::RunVelkCli({u"--sign"_qs, u"K"_qs, u"-o"_qs, u"/dev/null"_qs, u"/dev/null"_qs});
  EXPECT_EQ(device.Exit, 2);
  EXPECT_TRUE(device.Err.contains("--sign signs a file: this is a device or a pipe")) << device.Err.constData();
}

}  // namespace
}  // namespace velk

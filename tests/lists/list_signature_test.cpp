#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "lists/list_signature.h"
#include "lists/openpgp_signature.h"
#include "support/temp_files.h"
#include "support/test_signer.h"

namespace velk {
namespace {

using test::TestKey;

const QString kGood = u"C383767F88E9900B60A7D5890940012A11CF66A6"_qs;

const QByteArray kList = "f2ca1bb6c7e907d06dafe4687e579fce76b37e4e93b7605022da52e6ccc26fd2  good.txt\n";

QByteArray Changed(QByteArray bytes, const QByteArray& from, const QByteArray& to) {
  EXPECT_TRUE(bytes.contains(from));
  return bytes.replace(from, to);
}

// A byte of the signature's packet changed, away from its armour lines.
QByteArray ChangedSignature(QByteArray armoured) {
  const qsizetype body = armoured.indexOf("\n\n", armoured.indexOf("-----BEGIN PGP SIGNATURE-----")) + 2;
  const qsizetype at = body + 40;
  armoured[at] = armoured[at] == 'A' ? 'B' : 'A';
  return armoured;
}

// Signatures made by the real gpg, clear-signed and detached, checked against the keys kept with
// the tests: who signed, and every way a signature can fail to vouch for the list.
TEST(OpenPgpSignature, VerdictsOfSignaturesGpgMade) {
  const test::TTestSigner good(TestKey(u"good-secret.asc"_qs)), expired(TestKey(u"expired-secret.asc"_qs)),
      revoked(TestKey(u"revoked-secret.asc"_qs));
  if (!good.Ready() || !expired.Ready() || !revoked.Ready()) GTEST_SKIP() << "gpg is not installed";
  const TKeyrings all{{TestKey(u"expired-public.asc"_qs), TestKey(u"good-public.asc"_qs),
                       TestKey(u"revoked-public.asc"_qs)}, {}, {}};
  const QByteArray clear = good.ClearSigned(kList), detached = good.Detached(kList);
  ASSERT_FALSE(clear.isEmpty());
  ASSERT_FALSE(detached.isEmpty());
  const QByteArray otherList = Changed(kList, "good.txt", "other.txt");
  struct Case {
    const char* why;
    QByteArray list, signature;
    TKeyrings keyrings;
    TSignatureState state;
    QString why2;  // of a bad signature
  };
  const Case cases[] = {
      {"clear-signed", clear, {}, all, ssGood, {}},
      {"detached", kList, detached, all, ssGood, {}},
      {"a clear-signed list changed", Changed(clear, "good.txt", "evil.txt"), {}, all, ssBad,
       u"it was changed after signing"_qs},
      {"a list changed after its detached signature", otherList, detached, all, ssBad,
       u"it was changed after signing"_qs},
      {"the detached signature of another list", kList, good.Detached(otherList), all, ssBad,
       u"it was changed after signing"_qs},
      {"a changed detached signature", kList, ChangedSignature(detached), all, ssBad, {}},
      {"a changed clear signature", ChangedSignature(clear), {}, all, ssBad, {}},
      {"no keyring holds the key", clear, {}, {{TestKey(u"expired-public.asc"_qs)}, {}, {}}, ssUnknownKey, {}},
      {"no keyring at all", kList, detached, {}, ssUnknownKey, {}},
      {"signed while the key was valid, which has expired since", kList,
       expired.Detached(kList, u"20200101T120000"_qs), all, ssBad, u"the key has expired"_qs},
      {"signed by a key revoked since", revoked.ClearSigned(kList), {}, all, ssBad, u"the key was revoked"_qs},
      {"not a signature at all", kList, "not a signature\n", all, ssBad, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const TSignatureVerdict verdict = CheckOpenPgpSignature(c.list, c.signature, c.keyrings);
    EXPECT_EQ(verdict.State, c.state) << verdict.Why.toStdString();
    if (c.state == ssBad) {
      EXPECT_FALSE(verdict.Why.isEmpty());
      if (!c.why2.isEmpty()) {
        EXPECT_EQ(verdict.Why, c.why2);
        // A reason VELK knows is told by its fault too, for the window to say it in its language.
        EXPECT_EQ(FaultText(verdict.Fault), c.why2);
      }
    }
    if (c.state == ssGood) {
      EXPECT_EQ(verdict.Signer, u"VELK Test Signer <signer@example.invalid>");
      EXPECT_EQ(verdict.Fingerprint, kGood);
      EXPECT_EQ(verdict.Keyring, TestKey(u"good-public.asc"_qs));
      EXPECT_TRUE(verdict.Algorithm.startsWith(u"EdDSA")) << verdict.Algorithm.toStdString();
      EXPECT_LT(qAbs(verdict.Signed.secsTo(QDateTime::currentDateTimeUtc())), 3600);
    }
    // An unknown key is named as the signature names it, for the user to find.
    if (c.state == ssUnknownKey) {
      EXPECT_EQ(verdict.Fingerprint, kGood);
    }
  }
}

// A binary keyring is read from a copy: the check leaves the file and its folder as they were.
TEST(OpenPgpSignature, AKeyringIsOnlyRead) {
  const test::TTestSigner good(TestKey(u"good-secret.asc"_qs));
  if (!good.Ready()) GTEST_SKIP() << "gpg is not installed";
  test::TTempFolder dir;
  const std::optional<QByteArray> binary = [&]() -> std::optional<QByteArray> {
    QProcess gpg;
    gpg.start(u"gpg"_qs, {u"--dearmor"_qs});
    if (!gpg.waitForStarted()) return std::nullopt;
    QFile key(TestKey(u"good-public.asc"_qs));
    if (!key.open(QIODevice::ReadOnly)) return std::nullopt;
    gpg.write(key.readAll());
    gpg.closeWriteChannel();
    gpg.waitForFinished();
    return gpg.readAllStandardOutput();
  }();
  ASSERT_TRUE(binary && !binary->isEmpty());
  const QString keyring = dir.Write(u"keys/pubring.gpg"_qs, *binary);
  const TSignatureVerdict verdict = CheckOpenPgpSignature(good.ClearSigned(kList), {}, {{keyring}, {}, {}});
  EXPECT_EQ(verdict.State, ssGood) << verdict.Why.toStdString();
  EXPECT_EQ(verdict.Keyring, keyring);
  QFile after(keyring);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), *binary);
  EXPECT_EQ(QDir(dir.PathOf(u"keys"_qs)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{u"pubring.gpg"_qs});
}

// A list's own signature, else the first detached one beside it, else the one named; an
// unsigned list is no bad one.
TEST(ListSignature, WhereTheSignatureIsFound) {
  const test::TTestSigner good(TestKey(u"good-secret.asc"_qs));
  if (!good.Ready()) GTEST_SKIP() << "gpg is not installed";
  test::TTempFolder dir;
  const TKeyrings keys{{TestKey(u"good-public.asc"_qs)}, {}, {}};
  const QString list = dir.Write(u"SHA256SUMS"_qs, kList);
  EXPECT_EQ(DetachedSignatureOf(list), QString());
  EXPECT_EQ(CheckListFileSignature(list, false, {}, keys).Verdict.State, ssNotSigned);
  // A file of a signature's name that is no detached signature is passed over: a clear-signed
  // copy of the list, as many projects publish SHA256SUMS.asc, or any other text.
  dir.Write(u"SHA256SUMS.asc"_qs, "not a signature\n");
  dir.Write(u"SHA256SUMS.gpg"_qs, good.ClearSigned(kList));
  EXPECT_EQ(DetachedSignatureOf(list), QString());
  EXPECT_EQ(CheckListFileSignature(list, false, {}, keys).Verdict.State, ssNotSigned);
  const QString sig = dir.Write(u"SHA256SUMS.sig"_qs, good.Detached(kList));
  EXPECT_EQ(DetachedSignatureOf(list), sig);
  // A binary signature, as gpg --detach-sign writes it without --armor, is one too.
  const QString gpg = dir.Write(u"SHA256SUMS.gpg"_qs, good.Detached(kList, {}, false));
  EXPECT_EQ(DetachedSignatureOf(list), gpg);
  EXPECT_EQ(CheckListFileSignature(list, false, {}, keys).Verdict.State, ssGood);
  // Of the names beside it, .sign comes first; the one named on the command line wins.
  const QString sign = dir.Write(u"SHA256SUMS.sign"_qs, good.Detached(kList));
  EXPECT_EQ(DetachedSignatureOf(list), sign);
  EXPECT_EQ(CheckListFileSignature(list, false, {}, keys).Verdict.State, ssGood);
  EXPECT_EQ(CheckListFileSignature(list, false, dir.PathOf(u"SHA256SUMS.asc"_qs), keys).Verdict.State, ssBad);
  const TSignatureVerdict missing = CheckListFileSignature(list, false, dir.PathOf(u"none.asc"_qs), keys).Verdict;
  EXPECT_EQ(missing.State, ssBad);
  EXPECT_TRUE(missing.Why.startsWith(dir.PathOf(u"none.asc"_qs))) << missing.Why.toStdString();
  // A clear-signed list carries its own, whatever lies beside it.
  dir.Write(u"SHA256SUMS"_qs, good.ClearSigned(kList));
  EXPECT_EQ(CheckListFileSignature(list, true, {}, keys).Verdict.State, ssGood);
}

TEST(ListSignature, FingerprintsAndTheVerdictsWords) {
  EXPECT_EQ(NormalFingerprint(u"0xc383 767f 88e9 900b 60a7  d589 0940 012a 11cf 66a6"), kGood);
  EXPECT_EQ(NormalFingerprint(QString(64, u'a')), QString(64, u'A'));
  for (const QString& bad : {u"0940012A11CF66A6"_qs, kGood + u"0"_qs, kGood.chopped(1) + u"G"_qs, QString()})
    EXPECT_EQ(NormalFingerprint(bad), std::nullopt) << bad.toStdString();

  TSignatureVerdict verdict;
  EXPECT_EQ(SignatureVerdictText(verdict), u"Not signed");
  EXPECT_FALSE(IsGoodSignatureBy(verdict, {}));
  verdict = {ssGood, u"VELK Test Signer <signer@example.invalid>"_qs, kGood, {}, {}, {}, {}, skOpenPgp, {}, {}};
  EXPECT_EQ(SignatureVerdictText(verdict), u"Signed by VELK Test Signer <signer@example.invalid> "
                                           u"(C383 767F 88E9 900B 60A7 D589 0940 012A 11CF 66A6)");
  EXPECT_TRUE(IsGoodSignatureBy(verdict, {}));
  EXPECT_TRUE(IsGoodSignatureBy(verdict, {QString(40, u'1'), kGood}));
  EXPECT_FALSE(IsGoodSignatureBy(verdict, {QString(40, u'1')}));
  verdict.State = ssBad;
  verdict.Why = u"it was changed after signing"_qs;
  EXPECT_EQ(SignatureVerdictText(verdict), u"the list's signature is BAD: it was changed after signing");
  EXPECT_FALSE(IsGoodSignatureBy(verdict, {}));
  verdict.State = ssUnknownKey;
  EXPECT_EQ(SignatureVerdictText(verdict),
            u"signed by a key you do not have (0x"_qs + kGood + u"): import it with gpg to check"_qs);
  EXPECT_FALSE(IsGoodSignatureBy(verdict, {kGood}));
}

}  // namespace
}  // namespace velk

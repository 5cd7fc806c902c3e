#include <gtest/gtest.h>

#include <QFile>

#include "lists/list_parts.h"
#include "lists/loaded_signature.h"
#include "lists/signature_words.h"
#include "support/temp_files.h"
#include "support/test_signer.h"

namespace velk {
namespace {

using test::TestKey;

// The signature is checked over the bytes the rows came from: a list rewritten between the
// reading of its rows and the check is bad, even when what is there now is signed well.
TEST(LoadedListSignature, IsCheckedOverTheBytesTheRowsCameFrom) {
  const test::TTestSigner good(TestKey(u"good-secret.asc"_qs));
  if (!good.Ready()) GTEST_SKIP() << "gpg is not installed";
  const TKeyrings keys{{TestKey(u"good-public.asc"_qs)}, {}, {}};
  test::TTempFolder dir;
  const QByteArray read = good.ClearSigned("0cc175b9c0f1b6a831c399e269772661  a.txt\n");
  const QByteArray now = good.ClearSigned("92eb5ffee6ae2fec3ad71c777531578f  a.txt\n");
  const QString list = dir.Write(u"MD5SUMS"_qs, now);

  EXPECT_EQ(CheckLoadedListSignature(list, true, ListDigestOf(now), keys).State, ssGood);
  const TSignatureVerdict changed = CheckLoadedListSignature(list, true, ListDigestOf(read), keys);
  EXPECT_EQ(changed.State, ssBad);
  EXPECT_EQ(changed.Why, ListChangedText());
  EXPECT_EQ(changed.Fault, sfListChanged);

  QFile::remove(list);
  const TSignatureVerdict gone = CheckLoadedListSignature(list, true, ListDigestOf(now), keys);
  EXPECT_EQ(gone.State, ssBad);
  EXPECT_TRUE(gone.Why.startsWith(list + u": "_qs)) << gone.Why.toStdString();
  EXPECT_EQ(gone.Fault, sfOther);  // the system's words, said as they are
}

// "Not signed" is news only for a list named as distributions name the lists they sign; any
// signature found is told whatever the list's name.
TEST(LoadedListSignature, NotSignedIsToldForTheNamesDistributionsSign) {
  const TSignatureVerdict notSigned;
  TSignatureVerdict bad;
  bad.State = ssBad;
  const struct {
    const char* Path;
    bool Told;
  } names[] = {
      {"/iso/SHA256SUMS", true},
      {"/iso/sha512sums.txt", true},
      {"/iso/Fedora-Workstation-40-1.14-x86_64-CHECKSUM", true},
      {"/home/me/files.sha256", false},
      {"/home/me/backup.md5", false},
  };
  for (const auto& name : names) {
    SCOPED_TRACE(name.Path);
    EXPECT_EQ(ShowsSignatureVerdict(notSigned, QString::fromLatin1(name.Path)), name.Told);
    EXPECT_TRUE(ShowsSignatureVerdict(bad, QString::fromLatin1(name.Path)));
  }
}

}  // namespace
}  // namespace velk

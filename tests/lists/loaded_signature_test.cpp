#include <gtest/gtest.h>

#include <QFile>

#include "lists/list_parts.h"
#include "lists/loaded_signature.h"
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
  const TKeyrings keys{{TestKey(u"good-public.asc"_qs)}};
  test::TTempFolder dir;
  const QByteArray read = good.ClearSigned("0cc175b9c0f1b6a831c399e269772661  a.txt\n");
  const QByteArray now = good.ClearSigned("92eb5ffee6ae2fec3ad71c777531578f  a.txt\n");
  const QString list = dir.Write(u"MD5SUMS"_qs, now);

  EXPECT_EQ(CheckLoadedListSignature(list, ListDigestOf(now), keys).State, ssGood);
  const TSignatureVerdict changed = CheckLoadedListSignature(list, ListDigestOf(read), keys);
  EXPECT_EQ(changed.State, ssBad);
  EXPECT_EQ(changed.Why, ListChangedText());

  QFile::remove(list);
  const TSignatureVerdict gone = CheckLoadedListSignature(list, ListDigestOf(now), keys);
  EXPECT_EQ(gone.State, ssBad);
  EXPECT_TRUE(gone.Why.startsWith(list + u": "_qs)) << gone.Why.toStdString();
}

}  // namespace
}  // namespace velk

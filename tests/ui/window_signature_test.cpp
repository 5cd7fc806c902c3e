// A loaded list's signature in the window: the verdict panel says who signed it, and a list whose
// signature is bad verifies no file. The signatures are made by the real gpg with the keys kept
// with the tests, and checked against their public keys, never the user's keyring.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QFile>
#include <functional>

#include "lists/openpgp_signature.h"
#include "support/ed25519_signer.h"
#include "support/temp_files.h"
#include "support/test_signer.h"
#include "window_support.h"

namespace velk {
namespace {

using test::TestKey;

const QString kBadRow = u"Not checked: the list's signature is bad"_qs;

// Two files and the list sha256sum writes of them, signed by the keys kept with the tests, and a
// copy of the first, which a list changed after signing names in its place.
struct TSignedFiles {
  test::TTestSigner Good{TestKey(u"good-secret.asc"_qs)};
  test::TTestSigner Expired{TestKey(u"expired-secret.asc"_qs)};
  test::TTempFolder Dir;
  QByteArray Sums;
  TKeyrings Keys{{TestKey(u"good-public.asc"_qs), TestKey(u"expired-public.asc"_qs)}, {}, {}};

  // False (the test skips) without gpg or sha256sum.
  bool Ready() {
    if (!Good.Ready() || !Expired.Ready()) return false;
    Dir.Write(u"a.txt"_qs, "a\n");
    Dir.Write(u"b.txt"_qs, "b\n");
    Dir.Write(u"copy.txt"_qs, "a\n");
    Sums = Hashed().value_or(QByteArray());
    return !Sums.isEmpty();
  }
  std::optional<QByteArray> Hashed() const {
    return test::ToolOutput(u"sha256sum"_qs, {u"a.txt"_qs, u"b.txt"_qs}, Dir.PathOf({}));
  }
  // A good clear-signed list whose signed text was changed after signing; unchecked, every
  // file of it would verify.
  QByteArray ChangedAfterSigning() const { return Good.ClearSigned(Sums).replace("a.txt", "copy.txt"); }
};

// A shown window whose signatures are checked with `keys` alone.
test::TTestWindow KeyedWindow(const TKeyrings& keys) {
  test::TTestWindow w = test::MakeWindow();
  TfrmMainProbe(*w.Window).SetKeyrings(keys);
  return w;
}

// Loads `list` as Load List does and waits for the run, which ends only with the signature's
// verdict; on the way no row of a list whose signature is bad may ever be shown verified.
void LoadAndWait(test::TTestWindow& w, const QString& list) {
  TfrmMainProbe p(*w.Window);
  bool verifiedShown = false;
  const auto look = [&] {
    for (int row = 0; row < p.Model().rowCount(); ++row)
      if (p.Rows()[size_t(row)].State == fsVerified) verifiedShown = true;
  };
  const QAbstractItemModel* model = &p.Model();
  const QMetaObject::Connection connections[] = {
      QObject::connect(model, &QAbstractItemModel::modelReset, look),
      QObject::connect(model, &QAbstractItemModel::rowsInserted, look),
      QObject::connect(model, &QAbstractItemModel::dataChanged, look),
      QObject::connect(model, &QAbstractItemModel::layoutChanged, look)};
  w.Dialogs->List = list;
  w.Window->miLoadListClick();
  test::WaitForRun(*w.Window);
  for (const QMetaObject::Connection& connection : connections) QObject::disconnect(connection);
  look();
  if (p.VerdictPanelText().contains(u"BAD")) {
    EXPECT_FALSE(verifiedShown) << "a row of a list whose signature is bad was shown verified";
  }
}

TEST(WindowSignature, ThePanelSaysWhoSignedTheListAndABadSignatureVerifiesNoFile) {
  TSignedFiles f;
  if (!f.Ready()) GTEST_SKIP() << "gpg or sha256sum is not installed";
  // The list an attacker writes after changing a file: its digests match the files, but the
  // signature beside it is of the list before.
  const QByteArray detached = f.Good.Detached(f.Sums);
  const QString good = u"Signed by VELK Test Signer <signer@example.invalid>"_qs;
  const struct {
    const char* Case;
    QString Name;     // the list's
    QByteArray List;  // its bytes, and LIST.gpg's when there is a detached signature
    QByteArray Signature;
    bool WithKeys;
    QString Panel;  // the panel's start; its counts follow
    bool Bad;
  } cases[] = {
      {"clear-signed", u"SHA256SUMS"_qs, f.Good.ClearSigned(f.Sums), {}, true, good, false},
      {"a detached signature beside it", u"SHA256SUMS"_qs, f.Sums, detached, true, good, false},
      {"a clear-signed list changed after signing", u"SHA256SUMS"_qs,
       f.ChangedAfterSigning(), {}, true,
       u"The list's signature is BAD: it was changed after signing"_qs, true},
      {"the detached signature of another list", u"SHA256SUMS"_qs, f.Sums, f.Good.Detached("other list\n"), true,
       u"The list's signature is BAD: it was changed after signing"_qs, true},
      {"signed by a key that has expired since", u"SHA256SUMS"_qs,
       f.Expired.ClearSigned(f.Sums, u"20200101T120000"_qs), {}, true,
       u"The list's signature is BAD: the key has expired"_qs, true},
      {"signed by a key the keyrings lack", u"SHA256SUMS"_qs, f.Good.ClearSigned(f.Sums), {}, false,
       u"Signed by a key you do not have (0x0940012A11CF66A6): import it with gpg to check"_qs, false},
      {"not signed, named as distributions name signed lists", u"SHA256SUMS"_qs, f.Sums, {}, true,
       u"Not signed"_qs, false},
      {"not signed, a list of the user's own", u"files.sha256"_qs, f.Sums, {}, true, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    ASSERT_FALSE(c.List.isEmpty());
    const QString list = f.Dir.Write(c.Name, c.List);
    if (!c.Signature.isEmpty()) f.Dir.Write(c.Name + u".gpg"_qs, c.Signature);
    test::TTestWindow w = KeyedWindow(c.WithKeys ? f.Keys : TKeyrings{});
    TfrmMainProbe p(*w.Window);
    LoadAndWait(w, list);
    ASSERT_EQ(p.Rows().size(), 2u);
    const QString counts = c.Bad ? u"2 could not be read"_qs : u"2 verified"_qs;
    EXPECT_EQ(p.VerdictPanelText(), c.Panel.isEmpty() ? counts : c.Panel + u"; "_qs + counts);
    for (const TFileEntry& row : p.Rows()) {
      EXPECT_EQ(row.State, c.Bad ? fsError : fsVerified) << row.Path.toStdString();
      if (c.Bad) {
        EXPECT_EQ(row.Digest.Text(), kBadRow);
      }
    }
    // Good reads in the verified colour, bad in the failed one.
    const QString html = p.VerdictPanelHtml();
    EXPECT_EQ(html.startsWith(u"<span style=\"color:#2e9d4f\">Signed by"), c.Panel == good) << html.toStdString();
    EXPECT_EQ(html.startsWith(u"<span style=\"color:#d93a3a\">The list's"), c.Bad) << html.toStdString();
    QFile::remove(f.Dir.PathOf(c.Name + u".gpg"_qs));
  }
}

// The tip names the key as gpg does, where it was found, when and how the list was signed.
TEST(WindowSignature, TheTipGivesTheKeyTheKeyringTheDateAndTheAlgorithm) {
  TSignedFiles f;
  if (!f.Ready()) GTEST_SKIP() << "gpg or sha256sum is not installed";
  const QString list = f.Dir.Write(u"SHA256SUMS"_qs, f.Good.ClearSigned(f.Sums));
  test::TTestWindow w = KeyedWindow(f.Keys);
  TfrmMainProbe p(*w.Window);
  LoadAndWait(w, list);
  const QStringList tip = p.VerdictPanelTip().split(u'\n');
  ASSERT_EQ(tip.size(), 4) << p.VerdictPanelTip().toStdString();
  EXPECT_EQ(tip[0], u"Fingerprint: C383 767F 88E9 900B 60A7 D589 0940 012A 11CF 66A6");
  EXPECT_EQ(tip[1], u"Keyring: "_qs + TestKey(u"good-public.asc"_qs));
  const QString year = QString::number(QDate::currentDate().year());
  EXPECT_TRUE(tip[2].startsWith(u"Signed on: ") && tip[2].contains(year)) << tip[2].toStdString();
  EXPECT_TRUE(tip[3].startsWith(u"Algorithm: EdDSA")) << tip[3].toStdString();
  // Clear All takes the signature with the list.
  w.Window->miClearAllClick();
  EXPECT_FALSE(p.VerdictPanelShown());
  EXPECT_EQ(p.VerdictPanelTip(), QString());
}

// In Russian the panel, the reason the signature is bad and the rows speak Russian, and switch
// back with the language.
TEST(WindowSignature, TheVerdictAndTheRowsFollowTheLanguage) {
  TSignedFiles f;
  if (!f.Ready()) GTEST_SKIP() << "gpg or sha256sum is not installed";
  const QString list = f.Dir.Write(u"SHA256SUMS"_qs, f.ChangedAfterSigning());
  test::TTestWindow w = KeyedWindow(f.Keys);
  TfrmMainProbe p(*w.Window);
  w.Window->miRussianClick();
  LoadAndWait(w, list);
  EXPECT_TRUE(p.VerdictPanelText().startsWith(u"Подпись списка НЕВЕРНА: список изменён после подписания; "))
      << p.VerdictPanelText().toStdString();
  EXPECT_EQ(p.Rows()[0].Digest.Text(), u"Не проверен: подпись списка неверна");
  w.Window->miEnglishClick();
  EXPECT_TRUE(p.VerdictPanelText().startsWith(u"The list's signature is BAD: it was changed after signing; "));
  EXPECT_EQ(p.Rows()[0].Digest.Text(), kBadRow);
}

// A list signify signed with the list embedded, as OpenBSD's SHA256.sig, made by the real
// signify-openbsd: its key is found in the key folder the window reads, a key that is not there
// is named by its number and the places its .pub file is looked for (no gpg can fetch it), and
// a list changed after signing is bad in the language in force.
TEST(WindowSignature, AListSignifySignedEmbedded) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, "a\n");
  dir.Write(u"b.txt"_qs, "b\n");
  dir.Write(u"copy.txt"_qs, "a\n");
  const std::optional<QByteArray> sums =
      test::ToolOutput(u"sha256sum"_qs, {u"--tag"_qs, u"a.txt"_qs, u"b.txt"_qs}, dir.PathOf({}));
  if (!sums) GTEST_SKIP() << "sha256sum is not installed";
  const std::optional<QByteArray> embedded =
      test::Ed25519Signed(test::esSignifyEmbedded, *sums, TestKey(u"signify-good.sec"_qs));
  if (!embedded) GTEST_SKIP() << "signify-openbsd is not installed";
  const QString keys = dir.MakeFolder(u"keys"_qs), empty = dir.MakeFolder(u"no-keys"_qs);
  const QString keyFile = keys + u"/signify-good.pub"_qs;
  ASSERT_TRUE(QFile::copy(TestKey(u"signify-good.pub"_qs), keyFile));
  const TKeyrings withKey{{}, {}, {keys}}, withoutKey{{}, {}, {empty}};
  const QString list = dir.Write(u"SHA256.sig"_qs, *embedded);

  test::TTestWindow good = KeyedWindow(withKey);
  TfrmMainProbe p(*good.Window);
  LoadAndWait(good, list);
  ASSERT_EQ(p.Rows().size(), 2u);
  EXPECT_EQ(p.VerdictPanelText(), u"Signed by VELK test signify key public key; 2 verified");
  EXPECT_EQ(p.VerdictPanelTip(),
            u"Key number: 6827 5220 7D8D E7C6\nKey file: "_qs + keyFile + u"\nAlgorithm: Ed25519"_qs);

  test::TTestWindow unknown = KeyedWindow(withoutKey);
  TfrmMainProbe q(*unknown.Window);
  LoadAndWait(unknown, list);
  EXPECT_EQ(q.VerdictPanelText(), u"Signed by a signify key you do not have (key number 682752207D8DE7C6): VELK looks "
                                  u"for its .pub file in "_qs + empty + u"; 2 verified"_qs);
  EXPECT_FALSE(q.VerdictPanelText().contains(u"gpg"));

  // The list names a copy of a.txt in its place: every file would verify, but the signature is of
  // the list before.
  const QString changed = dir.Write(u"SHA256.sig"_qs, QByteArray(*embedded).replace("(a.txt)", "(copy.txt)"));
  test::TTestWindow russian = KeyedWindow(withKey);
  TfrmMainProbe r(*russian.Window);
  russian.Window->miRussianClick();
  LoadAndWait(russian, changed);
  EXPECT_TRUE(r.VerdictPanelText().startsWith(u"Подпись списка НЕВЕРНА: список изменён после подписания; "))
      << r.VerdictPanelText().toStdString();
  for (const TFileEntry& row : r.Rows()) EXPECT_EQ(row.State, fsError) << row.Path.toStdString();
}

// The list's rows stay unchecked when they are hashed again, and come back so with Undo.
TEST(WindowSignature, RefreshAllAndUndoKeepTheRowsOfABadListUnchecked) {
  TSignedFiles f;
  if (!f.Ready()) GTEST_SKIP() << "gpg or sha256sum is not installed";
  const QString list = f.Dir.Write(u"SHA256SUMS"_qs, f.ChangedAfterSigning());
  test::TTestWindow w = KeyedWindow(f.Keys);
  TfrmMainProbe p(*w.Window);
  LoadAndWait(w, list);
  const QString panel = p.VerdictPanelText();
  ASSERT_TRUE(panel.startsWith(u"The list's signature is BAD")) << panel.toStdString();
  w.Window->miRefreshAllClick();
  test::WaitForRun(*w.Window);
  for (const TFileEntry& row : p.Rows()) EXPECT_EQ(row.Digest.Text(), kBadRow);
  w.Window->miClearAllClick();
  p.Action(miUndo)->trigger();
  EXPECT_EQ(p.VerdictPanelText(), panel);
  for (const TFileEntry& row : p.Rows()) EXPECT_EQ(row.State, fsError);
}

// A bad verdict ends the run: the files still to be read are not read. The holding window reads
// no file until released, so its run ends only because the verdict stopped it.
TEST(WindowSignature, ABadSignatureStopsTheReadingOfTheListsFiles) {
  TSignedFiles f;
  if (!f.Ready()) GTEST_SKIP() << "gpg or sha256sum is not installed";
  const QString list = f.Dir.Write(u"SHA256SUMS"_qs, f.Sums);
  f.Dir.Write(u"SHA256SUMS.sign"_qs, f.Good.Detached("another list\n"));
  test::THoldingTestWindow w = test::MakeHoldingWindow();
  TfrmMainProbe p(*w.Window);
  p.SetKeyrings(f.Keys);
  w.Dialogs->List = list;
  w.Window->miLoadListClick();
  test::WaitForRun(*w.Window);
  ASSERT_EQ(p.Rows().size(), 2u);
  for (const TFileEntry& row : p.Rows()) EXPECT_EQ(row.Digest.Text(), kBadRow);
}

// A window closed while gpg still checks a list goes without waiting on a verdict it cannot show,
// and takes the run's wait cursor with it.
TEST(WindowSignature, AWindowClosedDuringTheCheckGoesCleanly) {
  TSignedFiles f;
  if (!f.Ready()) GTEST_SKIP() << "gpg or sha256sum is not installed";
  const QString list = f.Dir.Write(u"SHA256SUMS"_qs, f.Good.ClearSigned(f.Sums));
  test::TTestWindow w = KeyedWindow(f.Keys);
  w.Dialogs->List = list;
  w.Window->miLoadListClick();
  EXPECT_TRUE(TfrmMainProbe(*w.Window).Running());
  w.Window.reset();
  QCoreApplication::processEvents();  // a verdict posted to the window went with it
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace velk

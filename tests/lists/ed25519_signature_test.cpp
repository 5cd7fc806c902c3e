// signify's and minisign's signatures of a list, made by the real tools with the keys kept with
// the tests, checked with the keys of a folder the test fills.
#include <gtest/gtest.h>

#include <QFile>

#include "lists/checksum_list_reader.h"
#include "lists/ed25519_keys.h"
#include "lists/ed25519_signature.h"
#include "lists/list_signature.h"
#include "lists/list_parts.h"
#include "support/ed25519_signer.h"
#include "support/temp_files.h"
#include "support/test_signer.h"

namespace velk {
namespace {

using test::TestKey;

// The lines OpenBSD signs: sha256sum --tag's.
const QByteArray kList = "SHA256 (good.txt) = f2ca1bb6c7e907d06dafe4687e579fce76b37e4e93b7605022da52e6ccc26fd2\n"
                         "SHA256 (other.txt) = 9a271f2a916b0b6ee6cecb2426f0b3206ef074578be55d9bc94f6f3fe3ab86aa\n";
const QString kSignifyNumber = u"682752207D8DE7C6"_qs;
const QString kMinisignNumber = u"F86031E967439570"_qs;

QByteArray Replaced(QByteArray bytes, const QByteArray& from, const QByteArray& to) {
  EXPECT_TRUE(bytes.contains(from)) << from.constData();
  return bytes.replace(from, to);
}

// A byte of the signature itself changed, in the base64 of its second line, after the key number.
QByteArray ChangedSignature(QByteArray file) {
  const qsizetype at = file.indexOf('\n') + 1 + 30;
  file[at] = file[at] == 'A' ? 'B' : 'A';
  return file;
}

// A folder of public keys, as ~/.config/VELK/keys is.
TKeyrings KeysIn(const test::TTempFolder& dir, const QStringList& names) {
  const QString folder = dir.MakeFolder(u"keys"_qs);
  for (const QString& name : names) QFile::copy(TestKey(name), folder + u'/' + name);
  TKeyrings keyrings;
  keyrings.KeyFolders = {folder};
  return keyrings;
}

TEST(Ed25519Signature, VerdictsOfSignaturesTheToolsMade) {
  const QString signifyKey = TestKey(u"signify-good.sec"_qs), minisignKey = TestKey(u"minisign-good.key"_qs);
  const std::optional<QByteArray> signify = test::Ed25519Signed(test::esSignify, kList, signifyKey),
                                  embedded = test::Ed25519Signed(test::esSignifyEmbedded, kList, signifyKey);
  const std::optional<QByteArray> minisign = test::Ed25519Signed(test::esMinisign, kList, minisignKey),
                                  legacy = test::Ed25519Signed(test::esMinisignLegacy, kList, minisignKey);
  if (!signify || !embedded) GTEST_SKIP() << "signify-openbsd is not installed";
  if (!minisign) GTEST_SKIP() << "minisign is not installed";
  const QByteArray otherList = Replaced(kList, "good.txt", "evil.txt");
  const QByteArray changedComment = Replaced(*minisign, "file:LIST", "file:EVIL");
  const QStringList bothKeys{u"signify-good.pub"_qs, u"minisign-good.pub"_qs};
  struct Case {
    const char* why;
    QByteArray list;
    QString signatureName;  // beside the list, or none for a list that carries its own
    QByteArray signature;
    QStringList keys;
    TSignatureState state;
    TSignatureKind kind;
    QString algorithm;
    QString why2;  // of a bad signature
  };
  std::vector<Case> cases = {
      {"signify, detached", kList, u"LIST.sig"_qs, *signify, bothKeys, ssGood, skSignify, u"Ed25519"_qs, {}},
      {"signify, the list embedded", *embedded, {}, {}, bothKeys, ssGood, skSignify, u"Ed25519"_qs, {}},
      {"minisign", kList, u"LIST.minisig"_qs, *minisign, bothKeys, ssGood, skMinisign, u"Ed25519, BLAKE2b-512"_qs, {}},
      {"signify, a list changed", otherList, u"LIST.sig"_qs, *signify, bothKeys, ssBad, skSignify, u"Ed25519"_qs,
       u"it was changed after signing"_qs},
      {"signify, an embedded list changed", Replaced(*embedded, "good.txt", "evil.txt"), {}, {}, bothKeys, ssBad,
       skSignify, u"Ed25519"_qs, u"it was changed after signing"_qs},
      {"minisign, a list changed", otherList, u"LIST.minisig"_qs, *minisign, bothKeys, ssBad, skMinisign,
       u"Ed25519, BLAKE2b-512"_qs, u"it was changed after signing"_qs},
      {"signify, a changed signature", kList, u"LIST.sig"_qs, ChangedSignature(*signify), bothKeys, ssBad, skSignify,
       u"Ed25519"_qs, u"it was changed after signing"_qs},
      {"minisign, a changed signature", kList, u"LIST.minisig"_qs, ChangedSignature(*minisign), bothKeys, ssBad,
       skMinisign, u"Ed25519, BLAKE2b-512"_qs, u"it was changed after signing"_qs},
      {"minisign, a changed trusted comment", kList, u"LIST.minisig"_qs, changedComment, bothKeys, ssBad, skMinisign,
       u"Ed25519, BLAKE2b-512"_qs, u"its trusted comment was changed after signing"_qs},
      {"signify, the signature of another list", kList, u"LIST.sig"_qs,
       test::Ed25519Signed(test::esSignify, otherList, signifyKey).value_or(""), bothKeys, ssBad, skSignify,
       u"Ed25519"_qs, u"it was changed after signing"_qs},
      {"signify, a key the user does not have", kList, u"LIST.sig"_qs, *signify, {u"signify-other.pub"_qs},
       ssUnknownKey, skSignify, u"Ed25519"_qs, {}},
      {"minisign, a key the user does not have", kList, u"LIST.minisig"_qs, *minisign, {u"signify-good.pub"_qs},
       ssUnknownKey, skMinisign, u"Ed25519, BLAKE2b-512"_qs, {}},
  };
  // minisign 0.11 writes the legacy form with -l; an older one cannot.
  if (legacy)
    cases.push_back({"minisign, legacy", kList, u"LIST.minisig"_qs, *legacy, bothKeys, ssGood, skMinisign,
                     u"Ed25519"_qs, {}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    test::TTempFolder dir;
    const QString list = dir.Write(u"LIST"_qs, c.list);
    if (!c.signatureName.isEmpty()) dir.Write(c.signatureName, c.signature);
    const TKeyrings keyrings = KeysIn(dir, c.keys);
    const TSignatureVerdict verdict = CheckListFileSignature(list, StartsEd25519Signature(c.list), {}, keyrings).Verdict;
    EXPECT_EQ(verdict.State, c.state);
    EXPECT_EQ(verdict.Kind, c.kind);
    EXPECT_EQ(verdict.Algorithm, c.algorithm);
    EXPECT_EQ(verdict.Why, c.why2);
    EXPECT_EQ(FaultText(verdict.Fault), c.why2);
    EXPECT_EQ(verdict.Fingerprint, c.kind == skMinisign ? kMinisignNumber : kSignifyNumber);
    if (c.state == ssGood) {
      const bool minisign = c.kind == skMinisign;
      EXPECT_EQ(verdict.Signer, minisign ? u"minisign public key F86031E967439570"_qs
                                         : u"VELK test signify key public key"_qs);
      EXPECT_EQ(verdict.Keyring,
                keyrings.KeyFolders[0] + (minisign ? u"/minisign-good.pub"_qs : u"/signify-good.pub"_qs));
      EXPECT_TRUE(SignatureVerdictText(verdict).startsWith(u"Signed by "_qs + verdict.Signer));
      // The trusted comment is minisign's, and says when it signed.
      EXPECT_EQ(verdict.Comment.contains(u"file:LIST"), minisign);
      EXPECT_EQ(verdict.Signed.isValid(), minisign);
    }
    if (c.state == ssUnknownKey) {
      // Not gpg's business: the text names the key number and where its file is looked for.
      const QString text = SignatureVerdictText(verdict);
      EXPECT_TRUE(text.contains(verdict.Fingerprint)) << text.toStdString();
      EXPECT_TRUE(text.contains(keyrings.KeyFolders[0])) << text.toStdString();
      EXPECT_FALSE(text.contains(u"gpg")) << text.toStdString();
    }
  }
}

// The reader takes a list that starts with an untrusted comment for one signify signed with the
// list embedded, and so does the check: a byte order mark before it is taken off by both, and a
// head the reader splits at a lone CR, or one without a signature line, is bad, never checked
// as the clear-signed message after it while the reader took the lines before it as rows.
TEST(Ed25519Signature, AListReadAsSignifysIsCheckedAsOne) {
  const QString signifyKey = TestKey(u"signify-good.sec"_qs);
  const std::optional<QByteArray> embedded = test::Ed25519Signed(test::esSignifyEmbedded, kList, signifyKey);
  if (!embedded) GTEST_SKIP() << "signify-openbsd is not installed";
  const test::TTestSigner gpg(TestKey(u"good-secret.asc"_qs));
  if (!gpg.Ready()) GTEST_SKIP() << "gpg is not installed";
  const QByteArray clear = gpg.ClearSigned("d41d8cd98f00b204e9800998ecf8427e  good.txt\n");
  ASSERT_FALSE(clear.isEmpty());
  const QByteArray evil = "d41d8cd98f00b204e9800998ecf8427e  evil.sh";
  QByteArray splitAtCr = *embedded;
  splitAtCr.replace(splitAtCr.indexOf('\n'), 1, "\r");
  splitAtCr = splitAtCr.first(splitAtCr.indexOf('\n')) + "\r" + evil + "\n" + clear;
  struct Case {
    const char* why;
    QByteArray list;
    TSignatureState state;
  };
  const Case cases[] = {
      {"after a byte order mark", "\xEF\xBB\xBF" + *embedded, ssGood},
      {"a head split at lone CRs, a clear-signed message after it", splitAtCr, ssBad},
      {"an untrusted comment without a signature, a clear-signed message after it",
       "untrusted comment: x\n" + evil + "\n" + clear, ssBad},
  };
  test::TTempFolder dir;
  TKeyrings keyrings = KeysIn(dir, {u"signify-good.pub"_qs});
  keyrings.Files = {TestKey(u"good-public.asc"_qs)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Checked as velk-cli and the window check it: the reader's reading says whether the list
    // carries its own signature.
    const QString list = dir.Write(u"LIST"_qs, c.list);
    const bool own = ReadListLines(c.list, dir.PathOf({}), {enHex, false, false}).SignedMessage;
    const TSignatureVerdict verdict = CheckListFileSignature(list, own, {}, keyrings).Verdict;
    EXPECT_EQ(verdict.State, c.state) << verdict.Why.toStdString();
    EXPECT_EQ(verdict.Kind, skSignify);
  }
  // What the reader made of the lone CRs: the evil line among the rows.
  const TListLines read = ReadListLines(splitAtCr, dir.PathOf({}), {enHex, false, false});
  EXPECT_TRUE(std::any_of(read.Rows.begin(), read.Rows.end(), [](const TFileEntry& row) { return row.Path == u"evil.sh"; }));
}

// A key file named (velk-cli --signed-by) is read before the folders, and the verdict names it.
TEST(Ed25519Signature, KeyFilesNamedComeFirst) {
  const std::optional<QByteArray> signify =
      test::Ed25519Signed(test::esSignify, kList, TestKey(u"signify-good.sec"_qs));
  if (!signify) GTEST_SKIP() << "signify-openbsd is not installed";
  test::TTempFolder dir;
  const QString list = dir.Write(u"LIST"_qs, kList);
  dir.Write(u"LIST.sig"_qs, *signify);
  TKeyrings keyrings = KeysIn(dir, {u"signify-good.pub"_qs});
  keyrings.KeyFiles = {TestKey(u"signify-good.pub"_qs)};
  const TSignatureVerdict verdict = CheckListFileSignature(list, false, {}, keyrings).Verdict;
  EXPECT_EQ(verdict.State, ssGood);
  EXPECT_EQ(verdict.Keyring, TestKey(u"signify-good.pub"_qs));
  EXPECT_TRUE(IsGoodSignatureBy(verdict, {}, {TestKey(u"signify-good.pub"_qs)}));
  EXPECT_FALSE(IsGoodSignatureBy(verdict, {}, {TestKey(u"signify-other.pub"_qs)}));
}

// Damaged signature and key files give a verdict or no key, never a crash or a good signature.
TEST(Ed25519Signature, MalformedFilesAreNoSignatureAndNoKey) {
  const std::optional<TEd25519Key> key = ReadEd25519Key(TestKey(u"signify-good.pub"_qs));
  ASSERT_TRUE(key);
  const QByteArray number = key->Number;
  const auto line = [](const QByteArray& bytes) { return "untrusted comment: x\n" + bytes.toBase64() + "\n"; };
  const QByteArray signature(64, '\x01');
  struct Case {
    const char* why;
    QByteArray file;
    QString why2;
  };
  const Case cases[] = {
      {"no base64", "untrusted comment: x\nRWR*not base64*\n",
       u"it is no signify or minisign signature: its second line is no base64"_qs},
      {"no second line", "untrusted comment: x\n",
       u"it is no signify or minisign signature: its second line is no base64"_qs},
      {"short", line("Ed" + number),
       u"it is no signify or minisign signature: its second line holds 10 bytes, not 74"_qs},
      {"another algorithm", line("Xy" + number + signature),
       u"it is a signature of an algorithm VELK does not know ('Xy')"_qs},
      {"a prehashed signature without its trusted comment", line("ED" + number + signature),
       u"a minisign signature of this form has a trusted comment, and it has none"_qs},
      {"a trusted comment without its signature", line("ED" + number + signature) + "trusted comment: t\nRWQ=\n",
       u"its trusted comment has no signature of 64 bytes after it"_qs},
      {"a signature that does not verify", line("Ed" + number + signature), u"it was changed after signing"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const TSignatureVerdict verdict = CheckEd25519Signature(kList, c.file, {*key}, {});
    EXPECT_EQ(verdict.State, ssBad);
    EXPECT_EQ(verdict.Why, c.why2);
    EXPECT_FALSE(ParseEd25519Key(c.file)) << "a signature is no key";
  }
  const QByteArray keyBytes = "Ed" + number + key->Key;
  for (const QByteArray& bad : {QByteArray("untrusted comment: x\nRWR*\n"), line(keyBytes.first(41)),
                                line("ED" + keyBytes.sliced(2)), QByteArray("RWQ=\n"), line(keyBytes).sliced(1)})
    EXPECT_FALSE(ParseEd25519Key(bad)) << bad.constData();
  ASSERT_TRUE(ParseEd25519Key(line(keyBytes)));
  // A folder's file that holds no key is passed over, and the others still read.
  test::TTempFolder dir;
  dir.Write(u"keys/a-broken.pub"_qs, line(keyBytes.first(41)));
  dir.Write(u"keys/b.pub"_qs, line(keyBytes));
  dir.Write(u"keys/c.txt"_qs, line(keyBytes));
  const QList<TEd25519Key> keys = Ed25519KeysIn({}, {dir.PathOf(u"keys"_qs)});
  ASSERT_EQ(keys.size(), 1);
  EXPECT_EQ(keys[0].Path, dir.PathOf(u"keys/b.pub"_qs));
}

// A detached signify or minisign signature beside a list is found, by its untrusted comment.
TEST(Ed25519Signature, FoundBesideTheList) {
  struct Case {
    QString name;
    QByteArray bytes;
    bool found;
  };
  const Case cases[] = {
      {u"LIST.sig"_qs, "untrusted comment: verify with x.pub\nRWQ=\n", true},
      {u"LIST.minisig"_qs, "untrusted comment: signature from minisign secret key\nRWQ=\n", true},
      {u"LIST.sig"_qs, "a note\n", false},
  };
  for (const Case& c : cases) {
    test::TTempFolder dir;
    const QString list = dir.Write(u"LIST"_qs, kList);
    const QString signature = dir.Write(c.name, c.bytes);
    EXPECT_EQ(DetachedSignatureOf(list), c.found ? signature : QString()) << c.name.toStdString();
  }
}

// The two lines signify puts before an embedded list give no rows and are no other lines, read
// whole or in parts; the rows are the signed list's. A first line that is an untrusted comment
// without a signature after it leaves the next line the list's.
TEST(Ed25519Signature, AnEmbeddedListsHeadGivesNoRows) {
  const std::optional<QByteArray> embedded =
      test::Ed25519Signed(test::esSignifyEmbedded, kList, TestKey(u"signify-good.sec"_qs));
  if (!embedded) GTEST_SKIP() << "signify-openbsd is not installed";
  const TDigestAlphabet hex{enHex, false, false};
  test::TTempFolder dir;
  const QString path = dir.Write(u"SHA256.sig"_qs, *embedded);
  const TListLines whole = ReadListLines(*embedded, dir.PathOf({}), hex);
  TListLines parts;
  TListPartReader reader(path, dir.PathOf({}), hex, 16);
  for (TListLines part; reader.Next(part);) {
    for (TFileEntry& row : part.Rows) parts.Rows.push_back(std::move(row));
    parts.OtherLines.insert(parts.OtherLines.end(), part.OtherLines.begin(), part.OtherLines.end());
  }
  for (const TListLines* read : {&whole, const_cast<const TListLines*>(&parts)}) {
    ASSERT_EQ(read->Rows.size(), 2u);
    EXPECT_EQ(read->Rows[0].Path, u"good.txt");
    EXPECT_EQ(read->Rows[1].Path, u"other.txt");
    EXPECT_TRUE(read->OtherLines.empty());
    EXPECT_EQ(read->OutsideLines, 0);
  }
  const TListLines unsignedList = ReadListLines("untrusted comment: x\n" + kList, dir.PathOf({}), hex);
  EXPECT_EQ(unsignedList.Rows.size(), 2u);
  EXPECT_EQ(SignifyEmbeddedListStart("untrusted comment: x\n" + kList), std::nullopt);
  EXPECT_EQ(SignifyEmbeddedListStart(*embedded), embedded->size() - kList.size());
}

}  // namespace
}  // namespace velk

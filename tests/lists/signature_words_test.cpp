// How the window words a verdict: a known fault and a signify or minisign key in the words of the
// language in force, anything else as the verdict tells it.
#include <gtest/gtest.h>

#include <QLocale>

#include "lists/signature_words.h"

namespace velk {
namespace {

// Words as a language file gives them, each told apart from the English ones.
TSignatureWords OtherWords() {
  TSignatureWords words;
  words.Bad = u"BAD: %1"_qs;
  words.Changed = u"changed"_qs;
  words.KeyExpired = u"key expired"_qs;
  words.SignatureExpired = u"signature expired"_qs;
  words.KeyRevoked = u"revoked"_qs;
  words.TookTooLong = u"too long"_qs;
  words.ListChanged = u"list changed"_qs;
  words.CommentChanged = u"comment changed"_qs;
  words.UnknownKeyFile = u"%1 key %2 not in %3"_qs;
  words.KeyNumber = u"number %1"_qs;
  words.KeyFile = u"file %1"_qs;
  words.TrustedComment = u"comment %1"_qs;
  return words;
}

TEST(SignatureWords, AKnownFaultIsSaidInTheWordsAndAnyOtherAsItWasTold) {
  const struct {
    TSignatureFault Fault;
    QString Line;
  } faults[] = {
      {sfChanged, u"BAD: changed"_qs},
      {sfKeyExpired, u"BAD: key expired"_qs},
      {sfSignatureExpired, u"BAD: signature expired"_qs},
      {sfKeyRevoked, u"BAD: revoked"_qs},
      {sfTookTooLong, u"BAD: too long"_qs},
      {sfListChanged, u"BAD: list changed"_qs},
      {sfCommentChanged, u"BAD: comment changed"_qs},
  };
  for (const auto& f : faults) {
    TSignatureVerdict verdict;
    SetFault(verdict, f.Fault);
    EXPECT_EQ(verdict.State, ssBad);
    EXPECT_EQ(SignatureLine(verdict, OtherWords()), f.Line);
    // The English words are velk-cli's.
    EXPECT_EQ(SignatureLine(verdict, TSignatureWords{}), u"The list's signature is BAD: "_qs + verdict.Why);
  }
  TSignatureVerdict other;
  other.State = ssBad;
  other.Why = u"/lists/SHA256SUMS.sig: Permission denied"_qs;
  EXPECT_EQ(SignatureLine(other, OtherWords()), u"BAD: /lists/SHA256SUMS.sig: Permission denied");
}

TEST(SignatureWords, ASignifyOrMinisignKeyIsNamedByItsNumberAndItsFile) {
  TSignatureVerdict unknown;
  unknown.State = ssUnknownKey;
  unknown.Kind = skMinisign;
  unknown.Fingerprint = u"F86031E967439570"_qs;
  unknown.KeysLookedIn = {u"/home/me/.config/VELK/keys"_qs, u"/etc/signify"_qs};
  EXPECT_EQ(SignatureLine(unknown, OtherWords()),
            u"minisign key F86031E967439570 not in /home/me/.config/VELK/keys, /etc/signify");
  unknown.Kind = skSignify;
  EXPECT_EQ(SignatureLine(unknown, TSignatureWords{}),
            u"Signed by a signify key you do not have (key number F86031E967439570): VELK looks for its .pub file "
            u"in /home/me/.config/VELK/keys, /etc/signify");

  TSignatureVerdict good;
  good.State = ssGood;
  good.Kind = skMinisign;
  good.Fingerprint = u"F86031E967439570"_qs;
  good.Keyring = u"/keys/minisign.pub"_qs;
  good.Comment = u"timestamp:1700000000\tfile:SHA256SUMS"_qs;
  // A key file without a comment of its own is named by its path.
  EXPECT_EQ(SignatureLine(good, TSignatureWords{}), u"Signed by /keys/minisign.pub");
  EXPECT_EQ(SignatureTip(good, OtherWords(), QLocale::c()),
            u"number F860 31E9 6743 9570\nfile /keys/minisign.pub\ncomment timestamp:1700000000 file:SHA256SUMS");
}

}  // namespace
}  // namespace velk

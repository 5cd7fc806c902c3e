#include "lists/signature_words.h"

#include <QStringList>

#include "lists/list_writer.h"

namespace velk {

namespace {

// The key's long id, which `gpg --recv-keys` and a key server's search take.
constexpr qsizetype kLongKeyIdDigits = 16;

// Why a bad signature is bad: a known fault in the words' language, any other as it was told.
QString Reason(const TSignatureVerdict& verdict, const TSignatureWords& words) {
  switch (verdict.Fault) {
    case sfChanged: return words.Changed;
    case sfKeyExpired: return words.KeyExpired;
    case sfSignatureExpired: return words.SignatureExpired;
    case sfKeyRevoked: return words.KeyRevoked;
    case sfTookTooLong: return words.TookTooLong;
    case sfListChanged: return words.ListChanged;
    case sfCommentChanged: return words.CommentChanged;
    case sfOther: break;
  }
  return verdict.Why;
}

// signify's and minisign's key: no gpg can fetch it, so the line names its kind, its number
// and where its .pub file would be found.
QString UnknownKeyLine(const TSignatureVerdict& verdict, const TSignatureWords& words) {
  if (verdict.Kind == skOpenPgp) return words.UnknownKey.arg(verdict.Fingerprint.right(kLongKeyIdDigits));
  const QString kind = verdict.Kind == skMinisign ? QStringLiteral("minisign") : QStringLiteral("signify");
  return words.UnknownKeyFile.arg(kind, verdict.Fingerprint, verdict.KeysLookedIn.join(QStringLiteral(", ")));
}

}  // namespace

bool ShowsSignatureVerdict(const TSignatureVerdict& verdict, const QString& listPath) {
  if (verdict.State != ssNotSigned) return true;
  return IsSumsName(listPath) || listPath.endsWith(QStringLiteral("CHECKSUM"), Qt::CaseInsensitive);
}

QString SignatureLine(const TSignatureVerdict& verdict, const TSignatureWords& words) {
  switch (verdict.State) {
    case ssGood: return words.Good.arg(verdict.Signer.isEmpty() ? verdict.Keyring : verdict.Signer);
    case ssBad: return words.Bad.arg(Reason(verdict, words));
    case ssUnknownKey: return UnknownKeyLine(verdict, words);
    case ssNotSigned: break;
  }
  return words.NotSigned;
}

QString SignatureTip(const TSignatureVerdict& verdict, const TSignatureWords& words, const QLocale& locale) {
  if (verdict.State == ssNotSigned) return words.NotSignedTip;
  const bool openPgp = verdict.Kind == skOpenPgp;
  QStringList lines;
  if (!verdict.Fingerprint.isEmpty())
    lines.append((openPgp ? words.Fingerprint : words.KeyNumber).arg(GroupedFingerprint(verdict.Fingerprint)));
  if (!verdict.Keyring.isEmpty()) lines.append((openPgp ? words.Keyring : words.KeyFile).arg(verdict.Keyring));
  if (verdict.Signed.isValid()) lines.append(words.Date.arg(locale.toString(verdict.Signed, QLocale::LongFormat)));
  if (!verdict.Algorithm.isEmpty()) lines.append(words.Algorithm.arg(verdict.Algorithm));
  // The signer's words on what was signed, which the signature covers; a tab is shown as a blank.
  if (!verdict.Comment.isEmpty())
    lines.append(words.TrustedComment.arg(QString(verdict.Comment).replace(u'\t', u' ')));
  return lines.join(u'\n');
}

}  // namespace velk

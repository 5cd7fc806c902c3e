#include "lists/signature_words.h"

#include <QStringList>

#include "lists/list_writer.h"

namespace velk {

namespace {

// The key's long id, which `gpg --recv-keys` and a key server's search take.
constexpr qsizetype kLongKeyIdDigits = 16;

}  // namespace

bool ShowsSignatureVerdict(const TSignatureVerdict& verdict, const QString& listPath) {
  if (verdict.State != ssNotSigned) return true;
  return IsSumsName(listPath) || listPath.endsWith(QStringLiteral("CHECKSUM"), Qt::CaseInsensitive);
}

QString SignatureLine(const TSignatureVerdict& verdict, const TSignatureWords& words) {
  switch (verdict.State) {
    case ssGood: return words.Good.arg(verdict.Signer);
    case ssBad: return words.Bad.arg(verdict.Why);
    case ssUnknownKey: return words.UnknownKey.arg(verdict.Fingerprint.right(kLongKeyIdDigits));
    case ssNotSigned: break;
  }
  return words.NotSigned;
}

QString SignatureTip(const TSignatureVerdict& verdict, const TSignatureWords& words, const QLocale& locale) {
  if (verdict.State == ssNotSigned) return words.NotSignedTip;
  QStringList lines;
  if (!verdict.Fingerprint.isEmpty()) lines.append(words.Fingerprint.arg(GroupedFingerprint(verdict.Fingerprint)));
  if (!verdict.Keyring.isEmpty()) lines.append(words.Keyring.arg(verdict.Keyring));
  if (verdict.Signed.isValid()) lines.append(words.Date.arg(locale.toString(verdict.Signed, QLocale::LongFormat)));
  if (!verdict.Algorithm.isEmpty()) lines.append(words.Algorithm.arg(verdict.Algorithm));
  return lines.join(u'\n');
}

}  // namespace velk

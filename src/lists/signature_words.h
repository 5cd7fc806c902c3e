#pragma once
// How the window says who signed a list: the verdict panel's first words and their tip, in the
// words of the language in force.

#include <QLocale>
#include <QString>

#include "lists/list_signature.h"

namespace velk {

// The words of a signature's verdict, replaced when the interface language changes. "%1" is
// the signer, the reason, the key's id or the value a line of the tip names.
struct TSignatureWords {
  QString Good = QStringLiteral("Signed by %1");
  QString Bad = QStringLiteral("The list's signature is BAD: %1");
  QString UnknownKey = QStringLiteral("Signed by a key you do not have (0x%1): import it with gpg to check");
  // signify's or minisign's: %1 which of them, %2 the key's number, %3 where its file is looked for.
  QString UnknownKeyFile = QStringLiteral("Signed by a %1 key you do not have (key number %2): VELK looks for its "
                                          ".pub file in %3");
  QString NotSigned = QStringLiteral("Not signed");
  QString NotSignedTip = QStringLiteral(
      "No signature in the list (clear-signed, or signify's embedded), and none beside it as LIST.sign, LIST.gpg, "
      "LIST.asc, LIST.sig or LIST.minisig");
  QString Fingerprint = QStringLiteral("Fingerprint: %1");
  QString KeyNumber = QStringLiteral("Key number: %1");
  QString Keyring = QStringLiteral("Keyring: %1");
  QString KeyFile = QStringLiteral("Key file: %1");
  QString Date = QStringLiteral("Signed on: %1");
  QString Algorithm = QStringLiteral("Algorithm: %1");
  QString TrustedComment = QStringLiteral("Trusted comment: %1");
  QString BadRow = BadSignatureRowText();
  // The reasons of a bad signature, by its fault (sfOther's are the verdict's own words).
  QString Changed = FaultText(sfChanged);
  QString KeyExpired = FaultText(sfKeyExpired);
  QString SignatureExpired = FaultText(sfSignatureExpired);
  QString KeyRevoked = FaultText(sfKeyRevoked);
  QString TookTooLong = FaultText(sfTookTooLong);
  QString ListChanged = FaultText(sfListChanged);
  QString CommentChanged = FaultText(sfCommentChanged);
};

// Whether the panel tells the verdict of the list at `listPath`: always for a signature found;
// "Not signed" only for a list named as distributions name the lists they sign (SHA256SUMS,
// b3sums.txt, Fedora's …-CHECKSUM), whose signature the user likely left on the download page.
// A list the user made and kept beside the files is no news unsigned, and is not flagged.
bool ShowsSignatureVerdict(const TSignatureVerdict& verdict, const QString& listPath);

// "Signed by NAME <mail>", "The list's signature is BAD: WHY" with a known fault in the words'
// language and any other as the verdict tells it, "Signed by a key you do not have (0x…): …"
// with the key's long id (the fingerprint's last 16 digits, which gpg takes to fetch it), or,
// for signify and minisign, its kind, its number and where its .pub file is looked for; or
// "Not signed".
QString SignatureLine(const TSignatureVerdict& verdict, const TSignatureWords& words);

// The lines of the panel's tip: the fingerprint in groups of four (signify's and minisign's key
// number), the keyring (their key file), the date in `locale`'s long form, the algorithm and
// minisign's trusted comment, each where the verdict knows it; for a list not signed, where a
// signature was looked for.
QString SignatureTip(const TSignatureVerdict& verdict, const TSignatureWords& words, const QLocale& locale);

}  // namespace velk

#pragma once
// A checksum list's signature: where it is found, whose it must be, and how its verdict is said.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

#include "lists/list_parts.h"
#include "lists/openpgp_signature.h"

namespace velk {

// The detached signature lying beside a list: LIST.sign (Debian), LIST.gpg (Ubuntu), LIST.asc,
// LIST.sig (Arch), the first that starts an OpenPGP signature; empty when there is none. A file
// of those names that is no signature (a clear-signed copy of the list) is passed over.
QString DetachedSignatureOf(const QString& listPath);

// Whether a list's bytes hold a clear-signed message: then they carry their own signature.
bool IsClearSigned(QByteArrayView list);

// The verdict of the list at `listPath`, whose bytes are `list`: against `signaturePath` when
// one is given, else against its own signature when clear-signed, else against the detached one
// beside it. Not signed when there is none; bad when the one named cannot be read.
TSignatureVerdict CheckListSignature(const QString& listPath, QByteArrayView list, const QString& signaturePath,
                                     const TKeyrings& keyrings);

// A list file's signature checked against the file, which is read once more only when there is
// a signature: `signaturePath` when one is given, else the list's own when `clearSigned` (as its
// first reading found it), else the detached one beside it. The list is handed to gpg as it is
// read, not held whole.
struct TListFileSignature {
  TSignatureVerdict Verdict;
  std::optional<TListDigest> Read;  // ListDigestOf the bytes checked; none when the list was not read
  QString Error;                    // why the list could not be read again
};
TListFileSignature CheckListFileSignature(const QString& listPath, bool clearSigned, const QString& signaturePath,
                                          const TKeyrings& keyrings);

// A fingerprint as the user may write it ("0x", blanks, either case), as GnuPG writes it:
// upper-case hex; none when it is no whole fingerprint (40 or 64 digits). A short key id is
// refused: another key with the same id is easy to make.
std::optional<QString> NormalFingerprint(QStringView text);

// "ABCD EF01 2345 ...": a fingerprint in groups of four, as people compare it.
QString GroupedFingerprint(QStringView fingerprint);

// Whether the verdict is a good signature by one of `fingerprints` (NormalFingerprint's form);
// any good signature when there are none.
bool IsGoodSignatureBy(const TSignatureVerdict& verdict, const QStringList& fingerprints);

// "Signed by NAME <mail> (FINGERPRINT)", "the list's signature is BAD: WHY", "signed by a key
// you do not have (0xID): import it with gpg to check", "Not signed".
QString SignatureVerdictText(const TSignatureVerdict& verdict);

// What a row of a list whose signature is bad reads instead of a verdict.
QString BadSignatureRowText();

// Why nothing of a list was checked when a signature was asked for and it has none good.
QString SignatureNotAsAskedText(const QStringList& fingerprints);

}  // namespace velk

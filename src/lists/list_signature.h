#pragma once
// A checksum list's signature: where it is found, whose it must be, and how its verdict is said.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

#include "lists/list_parts.h"
#include "lists/openpgp_signature.h"

namespace velk {

// The names a list's detached signature is looked for under, in this order: LIST.sign,
// LIST.gpg, LIST.asc, LIST.sig, LIST.minisig.
QStringList SignatureFileNamesOf(const QString& listPath);

// The detached signature lying beside a list: LIST.sign (Debian), LIST.gpg (Ubuntu), LIST.asc,
// LIST.sig (Arch, signify), LIST.minisig, the first that starts an OpenPGP signature or a
// signify or minisign one (an "untrusted comment:" line); empty when there is none. A file of
// those names that is no signature (a clear-signed copy of the list) is passed over.
QString DetachedSignatureOf(const QString& listPath);

// Whether the file at `path` starts an OpenPGP public key: armoured, or a public key packet.
bool IsOpenPgpKeyFile(const QString& path);

// A list file's signature checked against the file, which is read once more only when there is
// a signature: `signaturePath` when one is given, else the list's own when `ownSignature` (its
// first reading found it clear-signed or starting as signify's embedded signature: then over the
// bytes after its two lines, and bad when no signify signature line follows the untrusted
// comment), else the detached one beside it. Not signed when there is none; bad when the one
// named cannot be read. An OpenPGP signature is checked with the OpenPGP key files of
// `keyrings.KeyFiles` first, then with its Files. The list is handed to gpg as it is read, not
// held whole; Ed25519 signs a message whole, so a signify or minisign list is.
struct TListFileSignature {
  TSignatureVerdict Verdict;
  std::optional<TListDigest> Read;  // ListDigestOf the bytes checked; none when the list was not read
  QString Error;                    // why the list could not be read again
};
TListFileSignature CheckListFileSignature(const QString& listPath, bool ownSignature, const QString& signaturePath,
                                          const TKeyrings& keyrings);

// A fingerprint as the user may write it ("0x", blanks, either case), as GnuPG writes it:
// upper-case hex; none when it is no whole fingerprint (40 or 64 digits). A short key id is
// refused: another key with the same id is easy to make.
std::optional<QString> NormalFingerprint(QStringView text);

// "ABCD EF01 2345 ...": a fingerprint in groups of four, as people compare it.
QString GroupedFingerprint(QStringView fingerprint);

// Whether the verdict is a good signature by one of `fingerprints` (NormalFingerprint's form),
// OpenPGP keys, or by the key of one of `keyFiles` (signify, minisign or OpenPGP key files, as
// the verdict's Keyring names them); any good signature when there are none.
bool IsGoodSignatureBy(const TSignatureVerdict& verdict, const QStringList& fingerprints,
                       const QStringList& keyFiles = {});

// "Signed by NAME <mail> (FINGERPRINT)", "the list's signature is BAD: WHY", "signed by a key
// you do not have (0xID): import it with gpg to check", "Not signed". For signify and minisign:
// "Signed by KEY COMMENT (KEY NUMBER)" and minisign's trusted comment after it; for an unknown
// key, its number and the places its key file is looked for.
QString SignatureVerdictText(const TSignatureVerdict& verdict);

// What a row of a list whose signature is bad reads instead of a verdict.
QString BadSignatureRowText();

// Why nothing of a list was checked when a signature was asked for and it has none good.
QString SignatureNotAsAskedText(const QStringList& fingerprints, const QStringList& keyFiles = {});

}  // namespace velk

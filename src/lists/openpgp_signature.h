#pragma once
// Checks a list's OpenPGP signature with GPGME: who signed it, and whether the list is the one
// signed. The keys come from the user's GnuPG keyring and the keyrings a distribution installs,
// read from copies in a GnuPG home made for the check alone and removed after it: nothing is
// imported into the user's keyring, no key is looked up on the network, no agent or pinentry is
// started, and the check waits a bounded time.

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>

#include "lists/signature_fault.h"

namespace velk {

enum TSignatureState : int {
  ssNotSigned,   // no signature was found
  ssGood,        // the list is what the key signed, and the key was valid when it signed
  ssBad,         // the list changed, the signature is not of it, or the key expired or was revoked
  ssUnknownKey,  // signed by a key none of the keyrings holds
};

// Which kind of signature the verdict is of.
enum TSignatureKind : int {
  skOpenPgp,   // GnuPG's
  skSignify,   // signify's Ed25519: detached, or the list embedded after its two lines
  skMinisign,  // minisign's Ed25519, with its trusted comment
};

struct TSignatureVerdict {
  TSignatureState State = ssNotSigned;
  // OpenPGP: the key's first user id, "Name <mail>". signify and minisign: the untrusted comment
  // of the user's own key file (what the user knows the key as; the signature's comments are the
  // signer's words, and minisign's trusted one is in Comment).
  QString Signer;
  // The key's, upper-case hex; for an unknown key, the one the signature names. signify and
  // minisign: the key's 8-byte number (minisign's as minisign writes it, a little-endian number).
  QString Fingerprint;
  QString Keyring;      // the keyring file the key was found in; signify and minisign: the key file
  QDateTime Signed;     // when, as the signature says (minisign: its trusted comment's timestamp)
  QString Algorithm;    // the key's and the digest's, as "EdDSA, SHA512", "Ed25519, BLAKE2b-512"
  QString Why;          // for a bad signature: what is wrong, in English
  TSignatureKind Kind = skOpenPgp;
  QString Comment;         // minisign: the trusted comment, which the signature covers
  QStringList KeysLookedIn;  // signify and minisign, an unknown key: the key files and folders read
  TSignatureFault Fault = sfOther;  // for a bad signature: the known fault Why tells, if any
};

// A bad verdict of a known fault, with its English words.
void SetFault(TSignatureVerdict& verdict, TSignatureFault fault);

// Where keys are looked for, in this order: the user's public keyring, then the others.
// The key files named (velk-cli --signed-by KEYFILE: signify, minisign or OpenPGP public keys)
// come before them; then, for signify and minisign, every *.pub in the folders.
struct TKeyrings {
  QStringList Files;
  QStringList KeyFiles;
  QStringList KeyFolders;
};

// The user's public keyring ($GNUPGHOME, else ~/.gnupg: pubring.kbx, else pubring.gpg) where
// there is one, then /usr/share/keyrings/*.gpg, *.pgp and *.asc in the order of their names;
// signify's and minisign's keys in DefaultEd25519KeyFolders.
TKeyrings DefaultKeyrings();

// How long a check may take before it is given up as bad.
constexpr std::chrono::seconds kSignatureCheckTime{30};

// The verdict of `signature` over `list`: a detached signature's bytes, or, when `signature`
// is empty, `list` is itself a clear-signed message. The first keyring holding the key decides.
TSignatureVerdict CheckOpenPgpSignature(QByteArrayView list, QByteArrayView signature, const TKeyrings& keyrings,
                                        std::chrono::milliseconds timeLimit = kSignatureCheckTime);

// Bytes handed to GPGME as it asks for them, so that a long list need not be held in memory
// for it: the next ones into `buffer`, their count, 0 at the end, or minus an errno value.
using TBytesSource = std::function<int64_t(uint8_t* buffer, size_t size)>;

// The same with the list's bytes read from `list` as gpg takes them, once.
TSignatureVerdict CheckOpenPgpSignature(const TBytesSource& list, QByteArrayView signature, const TKeyrings& keyrings,
                                        std::chrono::milliseconds timeLimit = kSignatureCheckTime);

}  // namespace velk

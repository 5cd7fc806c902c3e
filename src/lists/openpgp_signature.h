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

namespace velk {

enum TSignatureState : int {
  ssNotSigned,   // no signature was found
  ssGood,        // the list is what the key signed, and the key was valid when it signed
  ssBad,         // the list changed, the signature is not of it, or the key expired or was revoked
  ssUnknownKey,  // signed by a key none of the keyrings holds
};

struct TSignatureVerdict {
  TSignatureState State = ssNotSigned;
  QString Signer;       // the key's first user id, "Name <mail>"
  QString Fingerprint;  // the key's, upper-case hex; for an unknown key, the one the signature names
  QString Keyring;      // the keyring file the key was found in
  QDateTime Signed;     // when, as the signature says
  QString Algorithm;    // the key's and the digest's, as "EdDSA, SHA512"
  QString Why;          // for a bad signature: what is wrong
};

// Where keys are looked for, in this order: the user's public keyring, then the others.
struct TKeyrings {
  QStringList Files;
};

// The user's public keyring ($GNUPGHOME, else ~/.gnupg: pubring.kbx, else pubring.gpg) where
// there is one, then /usr/share/keyrings/*.gpg, *.pgp and *.asc in the order of their names.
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

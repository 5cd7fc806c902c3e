#pragma once
// Signs the tests' lists with the real signify-openbsd and minisign, with the keys kept with the
// tests (made without a passphrase).

#include <QByteArray>
#include <QString>
#include <optional>

namespace velk::test {

enum TEd25519Signing {
  esSignify,          // signify-openbsd -S: the detached LIST.sig
  esSignifyEmbedded,  // signify-openbsd -S -e: the two lines, then the list
  esMinisign,         // minisign -S: prehashed, BLAKE2b-512
  esMinisignLegacy,   // minisign -S -l: over the bytes
};

// The file the tool writes for `list` (named LIST) with the secret key file `secretKey`; none
// when the tool is not installed or did not sign (an older minisign has no -l).
std::optional<QByteArray> Ed25519Signed(TEd25519Signing how, const QByteArray& list, const QString& secretKey);

}  // namespace velk::test

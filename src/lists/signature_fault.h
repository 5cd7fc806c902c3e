#pragma once
// What is wrong with a bad signature, as a kind the window can say in its own language; the
// English words velk-cli prints for each.

#include <QString>

namespace velk {

enum TSignatureFault : int {
  sfOther,             // told only in the words of the system or the library (a file error, a malformed signature)
  sfChanged,           // the list (or the signature) was changed after signing
  sfKeyExpired,        // the key has expired
  sfSignatureExpired,  // the signature has expired
  sfKeyRevoked,        // the key was revoked
  sfTookTooLong,       // the check was given up
  sfListChanged,       // the list changed between the reading of its rows and its check
  sfCommentChanged,    // minisign's trusted comment was changed after signing
};

// The English words of a known fault, as velk-cli prints them after "the list's signature is
// BAD: "; empty for sfOther, whose words are the verdict's own.
QString FaultText(TSignatureFault fault);

}  // namespace velk

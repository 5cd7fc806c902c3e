/*
 * Maps each known signature fault to velk-cli's English words, taking sfListChanged's from
 * ListChangedText.
 */
#include "lists/signature_fault.h"

#include "lists/list_parts.h"

namespace velk {

QString FaultText(TSignatureFault fault) {
  switch (fault) {
    case sfChanged: return QStringLiteral("it was changed after signing");
    case sfKeyExpired: return QStringLiteral("the key has expired");
    case sfSignatureExpired: return QStringLiteral("the signature has expired");
    case sfKeyRevoked: return QStringLiteral("the key was revoked");
    case sfTookTooLong: return QStringLiteral("its check took too long");
    case sfListChanged: return ListChangedText();
    case sfCommentChanged: return QStringLiteral("its trusted comment was changed after signing");
    case sfOther: break;
  }
  // Reached for sfOther and for any value outside the enumerators: the verdict's own Why then
  // carries the words.
  return {};
}

}  // namespace velk

/*
 * Signs a list already written to a replacing file, and only then puts it in place. CommitSigned
 * finishes the list output and hands its replacing file to CommitSignedFile. CommitSignedFile
 * reads the written bytes back. With clear it writes a clear-signed copy to the target; otherwise
 * it commits the list and writes a detached LIST.asc beside it.
 */
#include "cli/signed_output.h"

#include <QFile>

#include "lists/openpgp_signing.h"
#include "platform/error_text.h"
#include "platform/readable_file.h"

namespace velk {

QString SignatureFileOf(const QString& listPath) { return listPath + QStringLiteral(".asc"); }

QString CommitSigned(TCliListOutput& list, const QString& target, const QString& keyId, bool clear,
                     TTemporaryNaming naming) {
  if (const int error = list.Complete()) return ErrorText(error);
  return CommitSignedFile(list.Replacing(), target, keyId, clear, naming);
}

QString CommitSignedFile(TReplacingFile& list, const QString& target, const QString& keyId, bool clear,
                         TTemporaryNaming naming) {
  // The bytes signed are read back from the file written, as they will be put in place.
  TReadableFile written;
  if (const int error = written.Open(list.WrittenPath())) return ErrorText(error);
  const TBytesSource bytes = [&written](uint8_t* buffer, size_t size) { return written.Read(buffer, size); };
  // Clear-signing opens a second replacing file for the target, and the list's own replacing file
  // is never committed. The first write error stops the signer, because the callback then returns
  // false.
  if (clear) {
    TReplacingFile signedList;
    int error = signedList.Open(target, false, naming);
    const QString why = SignWithOpenPgp(keyId, sfClear, bytes, [&](QByteArrayView part) {
      error = signedList.Write(part);
      return error == 0;
    });
    // The signed file is committed only when both writing and signing succeeded; a write error
    // takes precedence over the signer's message.
    if (error == 0 && why.isEmpty()) error = signedList.Commit();
    return error != 0 ? ErrorText(error) : why;
  }
  // The whole detached signature is gathered before the list is committed, so a failed signing
  // leaves the old list and its signature untouched.
  QByteArray signature;
  const QString why = SignWithOpenPgp(keyId, sfDetached, bytes, [&signature](QByteArrayView part) {
    signature += part;
    return true;
  });
  if (!why.isEmpty()) return why;
  if (const int error = list.Commit()) return ErrorText(error);
  const QString signaturePath = SignatureFileOf(target);
  if (const int error = ReplaceFileContents(signaturePath, signature)) {
    // An old signature beside the new list would say the list was changed after signing.
    QFile::remove(signaturePath);
    return QStringLiteral("%1: %2: the list was written without its signature").arg(signaturePath, ErrorText(error));
  }
  return {};
}

}  // namespace velk

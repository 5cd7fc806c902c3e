/*
 * Re-reads a loaded list to check its signature, and turns a failed read, or bytes that differ
 * from the loaded digest, into a bad verdict.
 */
#include "lists/loaded_signature.h"

#include "lists/list_signature.h"

namespace velk {

TSignatureVerdict CheckLoadedListSignature(const QString& path, bool ownSignature, const TListDigest& digest,
                                           const TKeyrings& keyrings) {
  const TListFileSignature checked = CheckListFileSignature(path, ownSignature, {}, keyrings);
  TSignatureVerdict failed;
  failed.State = ssBad;
  if (!checked.Error.isEmpty()) {
    failed.Why = path + QStringLiteral(": ") + checked.Error;
    return failed;
  }
  // Read is empty when no signature sent the list to be read again; otherwise a changed file would
  // make the verdict cover bytes other than the loaded rows.
  if (checked.Read && *checked.Read != digest) {
    SetFault(failed, sfListChanged);
    return failed;
  }
  return checked.Verdict;
}

}  // namespace velk

#pragma once
// velk-cli --sign: the list -o wrote is signed before it is put in place, so a failed signing
// leaves the old list and its old signature as they were, and the signature covers exactly the
// bytes put in place.

#include <QString>

#include "cli/cli_list_output.h"
#include "platform/file_replacing.h"

namespace velk {

// The signature beside a list: LIST.asc.
QString SignatureFileOf(const QString& listPath);

// Puts `list`, written for `target`, in place signed with `keyId`: with `clear`, the clear-signed
// message gpg makes of its bytes takes `target`'s place; else `target` gets the bytes written and
// LIST.asc their armoured detached signature. Empty when done, else why not; the list is then
// not put in place (or, when only its signature could not be written, no old signature is left
// beside it).
QString CommitSigned(TCliListOutput& list, const QString& target, const QString& keyId, bool clear,
                     TTemporaryNaming naming);

// The same for a file whose every byte is written already.
QString CommitSignedFile(TReplacingFile& written, const QString& target, const QString& keyId, bool clear,
                         TTemporaryNaming naming);

}  // namespace velk

#pragma once
// What a checked list's signature lets velk-cli do: check its files, report every row as not
// checked (a bad signature), or check nothing (a good signature was asked for and is not there).

#include <QString>

#include "cli/cli_options.h"
#include "lists/list_load.h"
#include "lists/list_signature.h"

namespace velk {

enum TSignatureRule : int {
  srCheck,       // check the files, whatever the signature said
  srNotChecked,  // the signature is bad: no file is verified, every row is reported unchecked
  srRefused,     // a signature was asked for (--signed-by, --require-signature) and is not good
};

struct TSignatureOutcome {
  TSignatureRule Rule = srCheck;
  QString Said;   // what standard error says of the signature; empty for an unsigned list not asked about
  QString Error;  // srRefused: why; or why the list could not be read for its signature
};

// The signature of the list at `listPath` as `parts`, its first pass, read it (a stream, which
// cannot be read again, has none), with the user's and the system's keyrings and the key files
// --signed-by names. A list with a signature is read once more for the check, and must be the
// one the first pass read; an unsigned one is not read again.
TSignatureOutcome SignatureOutcome(const TCliOptions& options, const QString& listPath, bool stream,
                                   const TListInParts& parts);

}  // namespace velk

/*
 * Decides what a checked list's signature lets velk-cli do. For a list read from a file, the
 * signature is checked against the default keyrings plus the key files --signed-by names. The
 * resulting verdict is then weighed against what the options ask. A stream is never read again, so
 * it keeps a default-constructed verdict.
 */
#include "cli/signature_rule.h"

#include "lists/list_parts.h"

namespace velk {

TSignatureOutcome SignatureOutcome(const TCliOptions& options, const QString& listPath, bool stream,
                                   const TListInParts& parts) {
  TSignatureOutcome outcome;
  // Any of --require-signature, --signed-by or its key files makes a good signature required, and
  // then even an unsigned list's verdict is reported.
  const bool asked = options.RequireSignature || !options.SignedBy.isEmpty() || !options.SignedByKeys.isEmpty();
  TSignatureVerdict verdict;
  if (!stream) {
    TKeyrings keyrings = DefaultKeyrings();
    keyrings.KeyFiles = options.SignedByKeys;
    const TListFileSignature checked =
        CheckListFileSignature(listPath, parts.List.OwnSignature, options.Signature, keyrings);
    if (!checked.Error.isEmpty()) {
      outcome.Rule = srRefused;
      outcome.Error = checked.Error;
      return outcome;
    }
    // The signature must vouch for the bytes the rows come from.
    if (parts.InParts && checked.Read && *checked.Read != parts.FirstPass.Digest) {
      outcome.Rule = srRefused;
      outcome.Error = ListChangedText();
      return outcome;
    }
    verdict = checked.Verdict;
  }
  if (verdict.State != ssNotSigned || asked) outcome.Said = SignatureVerdictText(verdict);
  // A bad signature marks rows unchecked rather than refusing, even when a signature was asked
  // for.
  if (verdict.State == ssBad) {
    outcome.Rule = srNotChecked;
  } else if (asked && !IsGoodSignatureBy(verdict, options.SignedBy, options.SignedByKeys)) {
    outcome.Rule = srRefused;
    outcome.Error = SignatureNotAsAskedText(options.SignedBy, options.SignedByKeys);
  }
  return outcome;
}

}  // namespace velk

#include "cli/signature_rule.h"

#include "lists/list_parts.h"

namespace velk {

TSignatureOutcome SignatureOutcome(const TCliOptions& options, const QString& listPath, bool stream,
                                   const TListInParts& parts) {
  TSignatureOutcome outcome;
  const bool asked = options.RequireSignature || !options.SignedBy.isEmpty();
  TSignatureVerdict verdict;
  if (!stream) {
    const TListFileSignature checked =
        CheckListFileSignature(listPath, parts.List.ClearSigned, options.Signature, DefaultKeyrings());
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
  if (verdict.State == ssBad) {
    outcome.Rule = srNotChecked;
  } else if (asked && !IsGoodSignatureBy(verdict, options.SignedBy)) {
    outcome.Rule = srRefused;
    outcome.Error = SignatureNotAsAskedText(options.SignedBy);
  }
  return outcome;
}

}  // namespace velk

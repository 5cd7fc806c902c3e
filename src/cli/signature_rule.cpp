#include "cli/signature_rule.h"

#include <QFile>

#include "lists/list_parts.h"

namespace velk {

TSignatureOutcome SignatureOutcome(const TCliOptions& options, const QString& listPath, bool stream,
                                   const TListInParts& parts) {
  TSignatureOutcome outcome;
  const bool asked = options.RequireSignature || !options.SignedBy.isEmpty() || !options.SignedByKeys.isEmpty();
  TSignatureVerdict verdict;
  if (!stream) {
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly)) {
      outcome.Rule = srRefused;
      outcome.Error = file.errorString();
      return outcome;
    }
    const QByteArray bytes = file.readAll();
    // The signature must vouch for the bytes the rows come from.
    if (parts.InParts && ListDigestOf(bytes) != parts.FirstPass.Digest) {
      outcome.Rule = srRefused;
      outcome.Error = ListChangedText();
      return outcome;
    }
    TKeyrings keyrings = DefaultKeyrings();
    keyrings.KeyFiles = options.SignedByKeys;
    verdict = CheckListSignature(listPath, bytes, options.Signature, keyrings);
  }
  if (verdict.State != ssNotSigned || asked) outcome.Said = SignatureVerdictText(verdict);
  if (verdict.State == ssBad) {
    outcome.Rule = srNotChecked;
  } else if (asked && !IsGoodSignatureBy(verdict, options.SignedBy, options.SignedByKeys)) {
    outcome.Rule = srRefused;
    outcome.Error = SignatureNotAsAskedText(options.SignedBy, options.SignedByKeys);
  }
  return outcome;
}

}  // namespace velk

#include "cli/signature_rule.h"

#include <QFile>
#include <memory>

#include "engine/libs/xxhash_glue.h"
#include "lists/list_parts.h"

namespace velk {
namespace {

TListDigest DigestOf(const QByteArray& bytes) {
  const auto context = std::make_unique<TXxh3_128Context>();  // its state is large and aligned
  context->Init();
  context->Update(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
  TListDigest digest;
  context->Final(digest.data());
  return digest;
}

}  // namespace

TSignatureOutcome SignatureOutcome(const TCliOptions& options, const QString& listPath, bool stream,
                                   const TListInParts& parts) {
  TSignatureOutcome outcome;
  const bool asked = options.RequireSignature || !options.SignedBy.isEmpty();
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
    if (parts.InParts && DigestOf(bytes) != parts.FirstPass.Digest) {
      outcome.Rule = srRefused;
      outcome.Error = ListChangedText();
      return outcome;
    }
    verdict = CheckListSignature(listPath, bytes, options.Signature, DefaultKeyrings());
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

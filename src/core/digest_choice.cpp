/*
 * Answers, from an algorithm and an encoding, what the window offers and how it labels results:
 * whether lowering applies, whether lookup and duplicate selection are offered, the column caption
 * and the list file type. A measure gets its bare name and the generic HASH type.
 */
#include "core/digest_choice.h"

#include "core/encode_digest.h"

namespace velk {

bool TDigestChoice::CaseApplies() const {
  // A measure never lowers, whatever its encoding.
  return IsValidAlgorithm(Algorithm) && !Measure() && velk::CaseApplies(Encoding);
}

bool TDigestChoice::LookupApplies() const {
  return Encoding == enHex && IsValidAlgorithm(Algorithm) && AlgorithmInfo(Algorithm).Lookup;
}

bool TDigestChoice::DuplicatesApply() const { return IsValidAlgorithm(Algorithm) && AlgorithmInfo(Algorithm).Duplicates; }

QString TDigestChoice::Caption() const {
  const QString name = AlgorithmName(Algorithm);
  if (Measure() || Encoding == enHex) return name;
  const std::string_view encoding = EncodingName(Encoding);
  return name + QStringLiteral(" (") + QString::fromLatin1(encoding.data(), qsizetype(encoding.size())) + u')';
}

TListFileType TDigestChoice::ListType() const {
  if (Encoding != enHex || Measure()) return {"HASH", ".hash"};
  const TAlgorithmInfo& info = AlgorithmInfo(Algorithm);
  return {info.ListLabel, info.ListExtension};
}

}  // namespace velk

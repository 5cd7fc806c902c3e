#include "core/digest_choice.h"

namespace velk {

bool TDigestChoice::CaseApplies() const { return velk::CaseApplies(Algorithm, Encoding); }

bool TDigestChoice::LookupApplies() const { return velk::LookupApplies(Algorithm, Encoding); }

bool TDigestChoice::DuplicatesApply() const { return velk::DuplicatesApply(Algorithm); }

QString TDigestChoice::Caption() const { return DigestCaption(Algorithm, Encoding); }

TListFileType TDigestChoice::ListType() const { return ListFileType(Algorithm, Encoding); }

}  // namespace velk

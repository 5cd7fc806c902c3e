#include "lists/list_tag.h"

#include "core/algorithm_catalogue.h"

namespace velk {
namespace {

struct TToolTag {
  QLatin1StringView Tag, Algorithm;
};
// Only the spellings that differ from a catalogue name. BLAKE2b and BLAKE2s without a size are
// the full-length digests b2sum and rhash write.
constexpr TToolTag kToolTags[] = {
    {QLatin1StringView("SHA1"), QLatin1StringView("SHA-1")},
    {QLatin1StringView("SHA224"), QLatin1StringView("SHA-224")},
    {QLatin1StringView("SHA256"), QLatin1StringView("SHA-256")},
    {QLatin1StringView("SHA384"), QLatin1StringView("SHA-384")},
    {QLatin1StringView("SHA512"), QLatin1StringView("SHA-512")},
    {QLatin1StringView("SHA512/224"), QLatin1StringView("SHA-512/224")},
    {QLatin1StringView("SHA512/256"), QLatin1StringView("SHA-512/256")},
    {QLatin1StringView("BLAKE2b"), QLatin1StringView("BLAKE2b-512")},
    {QLatin1StringView("BLAKE2s"), QLatin1StringView("BLAKE2s-256")},
    {QLatin1StringView("CRC32"), QLatin1StringView("CRC-32")},
    {QLatin1StringView("CRC32C"), QLatin1StringView("CRC-32C")},
    {QLatin1StringView("CRC64"), QLatin1StringView("CRC-64")},
    {QLatin1StringView("RMD160"), QLatin1StringView("RIPEMD-160")},
    {QLatin1StringView("XXH32"), QLatin1StringView("xxHash-32")},
    {QLatin1StringView("XXH64"), QLatin1StringView("xxHash-64")},
    {QLatin1StringView("XXH3"), QLatin1StringView("xxHash3-64")},
    {QLatin1StringView("XXH128"), QLatin1StringView("xxHash3-128")},
};

}  // namespace

int AlgorithmForListTag(QStringView tag) {
  // A measure has no digest a list could give.
  if (const int named = FindAlgorithmByName(tag); named >= 0) return IsMeasure(named) ? -1 : named;
  for (const TToolTag& tool : kToolTags)
    if (tag.compare(tool.Tag, Qt::CaseInsensitive) == 0) return FindAlgorithmByName(QString(tool.Algorithm));
  return -1;
}

}  // namespace velk

#include "lists/list_tag.h"

#include "core/algorithm_catalogue.h"

namespace velk {
namespace {

struct TToolTag {
  QLatin1StringView Tag;
  TAlgorithm Algorithm;
};
// Only the spellings that differ from a catalogue name. BLAKE2b and BLAKE2s without a size are
// the full-length digests b2sum and rhash write.
constexpr TToolTag kToolTags[] = {
    {QLatin1StringView("SHA1"), alSha1},
    {QLatin1StringView("SHA224"), alSha224},
    {QLatin1StringView("SHA256"), alSha256},
    {QLatin1StringView("SHA384"), alSha384},
    {QLatin1StringView("SHA512"), alSha512},
    {QLatin1StringView("SHA512/224"), alSha512_224},
    {QLatin1StringView("SHA512/256"), alSha512_256},
    {QLatin1StringView("BLAKE2b"), alBlake2b512},
    {QLatin1StringView("BLAKE2s"), alBlake2s256},
    {QLatin1StringView("CRC32"), alCrc32},
    {QLatin1StringView("CRC32C"), alCrc32c},
    {QLatin1StringView("CRC64"), alCrc64},
    {QLatin1StringView("RMD160"), alRipemd160},
    {QLatin1StringView("XXH32"), alXxh32},
    {QLatin1StringView("XXH64"), alXxh64},
    {QLatin1StringView("XXH3"), alXxh3_64},
    {QLatin1StringView("XXH128"), alXxh3_128},
};

}  // namespace

std::optional<TAlgorithm> AlgorithmForListTag(QStringView tag) {
  // A measure has no digest a list could give.
  if (const std::optional<TAlgorithm> named = FindAlgorithmByName(tag))
    return IsMeasure(*named) ? std::nullopt : named;
  for (const TToolTag& tool : kToolTags)
    if (tag.compare(tool.Tag, Qt::CaseInsensitive) == 0) return tool.Algorithm;
  return std::nullopt;
}

}  // namespace velk

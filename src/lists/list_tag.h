#pragma once
// The algorithm labels of tagged list lines, "SHA256 (name) = digest", as coreutils' --tag,
// rhash --bsd, xxhsum --tag and cksum write them.

#include <QStringView>
#include <optional>

#include "core/algorithm_catalogue.h"

namespace velk {

// The algorithm `tag` names, if any: a catalogue name ("SHA-256", any ASCII case), or a
// spelling those tools write ("SHA256", "SHA3-256", "BLAKE2b", "BLAKE2b-256", "RMD160",
// "XXH3", "CRC32").
std::optional<TAlgorithm> AlgorithmForListTag(QStringView tag);

}  // namespace velk

#pragma once
// The algorithm names -a takes: the catalogue's names in the spellings people type (any case,
// hyphens left out) and the names of the usual command-line tools.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "core/algorithm_catalogue.h"

namespace velk {

// The algorithm `spelling` names, if any: "SHA-256", "sha256", "SHA3-256", "crc32", "b3",
// "blake3", "b2" (BLAKE2b-512), "xxh32", "xxh64", "xxh3", "xxh128".
std::optional<TAlgorithm> FindAlgorithmBySpelling(QStringView spelling);

// The spellings the shell completions offer after -a, each naming the algorithm it would be
// taken for: every catalogue name, then the lower-case forms without hyphens that the tools
// use (sha256, crc32, xxhash64), then the tools' own names (b3, xxh3). A form that would join two
// digits (sha3256 for SHA3-256) is left out: it reads as another number.
QStringList AlgorithmSpellings();

// The catalogue names closest to a spelling that names none, nearest first; empty when none
// is near enough to be a likely typing slip.
QStringList ClosestAlgorithmNames(QStringView spelling);

}  // namespace velk

#include "core/algorithm_catalogue.h"

#include "core/text_compare.h"

namespace velk {
namespace {

constexpr TAlgorithmInfo H(std::string_view name, int bytes, bool dup = true) {
  return {name, bytes, "HASH", ".hash", {}, false, dup};
}

constexpr std::array<TAlgorithmInfo, kAlgorithmCount> kCatalogue = {{
    H("Adler-32", 4),
    H("BLAKE2b-160", 20),
    H("BLAKE2b-256", 32),
    H("BLAKE2b-384", 48),
    H("BLAKE2b-512", 64),
    H("BLAKE2bp", 64),
    H("BLAKE2s-128", 16),
    H("BLAKE2s-160", 20),
    H("BLAKE2s-224", 28),
    H("BLAKE2s-256", 32),
    H("BLAKE2sp", 32),
    {"BLAKE3", 32, "BLAKE3", ".blake3", {".blake3", ".bk3"}, false, true},
    H("CRC-16", 2, false),
    H("CRC-32", 4),
    H("CRC-32C", 4),
    H("CRC-64", 8),
    H("Keccak-224", 28),
    H("Keccak-256", 32),
    H("Keccak-288", 36),
    H("Keccak-384", 48),
    H("Keccak-512", 64),
    H("MD4", 16),
    {"MD5", 16, "MD5", ".md5", {".md5"}, true, true},
    H("RIPEMD-160", 20),
    {"SHA-1", 20, "SHA1", ".sha1", {".sha1", ".sha"}, true, true},
    {"SHA-224", 28, "SHA224", ".sha224", {".sha224"}, false, true},
    {"SHA-256", 32, "SHA256", ".sha256", {".sha256"}, true, true},
    {"SHA-384", 48, "SHA384", ".sha384", {".sha384"}, false, true},
    {"SHA-512", 64, "SHA512", ".sha512", {".sha512"}, false, true},
    H("SHA-512/224", 28),
    H("SHA-512/256", 32),
    {"SHA3-224", 28, "SHA3", ".sha3", {}, false, true},
    {"SHA3-256", 32, "SHA3", ".sha3", {".sha3"}, false, true},
    {"SHA3-384", 48, "SHA3", ".sha3", {}, false, true},
    {"SHA3-512", 64, "SHA3", ".sha3", {}, false, true},
    H("SHAKE128-64", 8),
    H("SHAKE128-128", 16),
    H("SHAKE128-256", 32),
    H("SHAKE128-512", 64),
    H("SHAKE256-128", 16),
    H("SHAKE256-256", 32),
    H("SHAKE256-512", 64),
    H("SHAKE256-1024", 128),
    H("Tiger", 24),
    H("Tiger2", 24),
    H("Whirlpool", 64),
    {"xxHash-32", 4, "XXH32", ".xxh32", {".xxh32"}, false, true},
    {"xxHash-64", 8, "XXH64", ".xxh64", {".xxh64"}, false, true},
    {"xxHash3-64", 8, "XXH3", ".xxh3", {".xxh3"}, false, true},
    {"xxHash3-128", 16, "XXH3", ".xxh3", {}, false, true},
    H("Entropy", 0, false),
    H("LZ4", 0, false),
    H("Zstd", 0, false),
}};

constexpr std::array<std::string_view, kEncodingCount> kEncodings = {"Hex", "Base32", "Base64", "Base64url"};

QString Latin1(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

bool SameNameAsciiCI(QStringView a, std::string_view b) { return SameTextAsciiCI(a.toString(), Latin1(b)); }

}  // namespace

const TAlgorithmInfo& AlgorithmInfo(int index) { return kCatalogue.at(size_t(index)); }

std::span<const TAlgorithmInfo> AllAlgorithms() { return kCatalogue; }

QString AlgorithmName(int index) { return Latin1(AlgorithmInfo(index).Name); }

int FindAlgorithmByName(QStringView name) {
  for (int i = 0; i < kAlgorithmCount; ++i)
    if (SameNameAsciiCI(name, kCatalogue[size_t(i)].Name)) return i;
  return -1;
}

std::string_view EncodingName(int encoding) {
  return (encoding >= 0 && encoding < kEncodingCount) ? kEncodings[size_t(encoding)] : kEncodings[enHex];
}

int FindEncodingByName(QStringView name) {
  for (int i = 0; i < kEncodingCount; ++i)
    if (SameNameAsciiCI(name, kEncodings[size_t(i)])) return i;
  return -1;
}

QString DigestCaption(int algorithm, int encoding) {
  const QString name = AlgorithmName(algorithm);
  if (IsMeasure(algorithm) || encoding == enHex) return name;
  return name + QStringLiteral(" (") + Latin1(EncodingName(encoding)) + u')';
}

TListFileType ListFileType(int algorithm, int encoding) {
  if (encoding != enHex || IsMeasure(algorithm)) return {"HASH", ".hash"};
  const TAlgorithmInfo& info = AlgorithmInfo(algorithm);
  return {info.ListLabel, info.ListExtension};
}

QString SaveFilter(int algorithm, int encoding) {
  const TListFileType type = ListFileType(algorithm, encoding);
  return Latin1(type.Label) + QStringLiteral("|*") + Latin1(type.Extension) + QStringLiteral("|CSV|*.csv");
}

int AlgorithmForListExtension(QStringView extension) {
  for (int i = 0; i < kAlgorithmCount; ++i)
    for (std::string_view candidate : kCatalogue[size_t(i)].ReadFrom)
      if (!candidate.empty() && SameNameAsciiCI(extension, candidate)) return i;
  return -1;
}

bool CaseApplies(int algorithm, int encoding) {
  return IsValidAlgorithm(algorithm) && !IsMeasure(algorithm) && (encoding == enHex || encoding == enBase32);
}

bool LookupApplies(int algorithm, int encoding) {
  return encoding == enHex && IsValidAlgorithm(algorithm) && AlgorithmInfo(algorithm).Lookup;
}

bool DuplicatesApply(int algorithm) { return IsValidAlgorithm(algorithm) && AlgorithmInfo(algorithm).Duplicates; }

}  // namespace velk

/*
 * Holds the fixed table of algorithm rows and answers lookups over it by index, name, hex length
 * and list extension. Small constexpr builders fill the rows: H makes a row saved as a generic
 * HASH list, and L makes one with its own label, extension and reading extensions.
 * NotCryptographic clears the flag on a copy of a row. The table must follow TAlgorithm's order.
 * The name, length and extension lookups scan linearly, so the first matching row in catalogue
 * order wins.
 */
#include "core/algorithm_catalogue.h"

#include "core/text_compare.h"

namespace velk {
namespace {

// Tree sets only the BLAKE2 tree flag. Sponge always picks kfKeccak and fills rate and domain
// byte. Tiger puts its first padding byte in Pad.
constexpr TKernel K(TKernelFamily family) { return {family}; }
constexpr TKernel Tree(TKernelFamily family) { return {family, 0, 0, true}; }
constexpr TKernel Sponge(uint16_t rate, uint8_t domainByte) { return {kfKeccak, rate, domainByte}; }
constexpr TKernel Tiger(uint8_t padByte) { return {kfTiger, 0, padByte}; }

// Sponge domain bytes: the Keccak submission, FIPS 202's SHA-3 and SHAKE.
constexpr uint8_t kKeccak = 0x01, kSha3 = 0x06, kShake = 0x1F;

// A row saved as the generic HASH list type.
constexpr TAlgorithmInfo H(std::string_view name, int bytes, TKernel kernel, bool dup = true) {
  // No reading extensions and no lookup, so a header-less list never selects a HASH row by its
  // extension. Duplicates defaults to true and is passed false for CRC-16, Entropy, LZ4 and Zstd.
  return {name, bytes, "HASH", ".hash", {}, false, dup, kernel};
}

// A row with a list type of its own.
constexpr TAlgorithmInfo L(std::string_view name, int bytes, TKernel kernel, std::string_view label,
                           std::string_view extension, std::array<std::string_view, 2> readFrom, bool lookup = false) {
  // Duplicates is always on here; lookup is passed true only for MD5, SHA-1 and SHA-256.
  return {name, bytes, label, extension, readFrom, lookup, true, kernel};
}

// A row that proves nothing against tampering: a checksum, a fast hash or a content measure.
constexpr TAlgorithmInfo NotCryptographic(TAlgorithmInfo row) {
  row.Cryptographic = false;
  return row;
}

// Keccak and SHA-3 rates are 200 bytes minus twice the digest length, e.g. 200 - 2*32 = 136 for
// SHA3-256. Rows of one family differ only in Bytes, as SHA-224 on kfSha256. The SHA3 rows share
// the label ".sha3", but only SHA3-256 reads from it, and likewise xxHash3-64 for ".xxh3".
constexpr TAlgorithmInfo kRows[] = {
    NotCryptographic(H("Adler-32", 4, K(kfAdler32))),
    H("BLAKE2b-160", 20, K(kfBlake2b)),
    H("BLAKE2b-256", 32, K(kfBlake2b)),
    H("BLAKE2b-384", 48, K(kfBlake2b)),
    H("BLAKE2b-512", 64, K(kfBlake2b)),
    H("BLAKE2bp", 64, Tree(kfBlake2b)),
    H("BLAKE2s-128", 16, K(kfBlake2s)),
    H("BLAKE2s-160", 20, K(kfBlake2s)),
    H("BLAKE2s-224", 28, K(kfBlake2s)),
    H("BLAKE2s-256", 32, K(kfBlake2s)),
    H("BLAKE2sp", 32, Tree(kfBlake2s)),
    L("BLAKE3", 32, K(kfBlake3), "BLAKE3", ".blake3", {".blake3", ".bk3"}),
    NotCryptographic(H("CRC-16", 2, K(kfCrc16), false)),
    NotCryptographic(H("CRC-32", 4, K(kfCrc32))),
    NotCryptographic(H("CRC-32C", 4, K(kfCrc32c))),
    NotCryptographic(H("CRC-64", 8, K(kfCrc64))),
    H("Keccak-224", 28, Sponge(144, kKeccak)),
    H("Keccak-256", 32, Sponge(136, kKeccak)),
    H("Keccak-288", 36, Sponge(128, kKeccak)),
    H("Keccak-384", 48, Sponge(104, kKeccak)),
    H("Keccak-512", 64, Sponge(72, kKeccak)),
    H("MD4", 16, K(kfMd4)),
    L("MD5", 16, K(kfMd5), "MD5", ".md5", {".md5"}, true),
    H("RIPEMD-160", 20, K(kfRipemd160)),
    L("SHA-1", 20, K(kfSha1), "SHA1", ".sha1", {".sha1", ".sha"}, true),
    L("SHA-224", 28, K(kfSha256), "SHA224", ".sha224", {".sha224"}),
    L("SHA-256", 32, K(kfSha256), "SHA256", ".sha256", {".sha256"}, true),
    L("SHA-384", 48, K(kfSha512), "SHA384", ".sha384", {".sha384"}),
    L("SHA-512", 64, K(kfSha512), "SHA512", ".sha512", {".sha512"}),
    H("SHA-512/224", 28, K(kfSha512)),
    H("SHA-512/256", 32, K(kfSha512)),
    L("SHA3-224", 28, Sponge(144, kSha3), "SHA3", ".sha3", {}),
    L("SHA3-256", 32, Sponge(136, kSha3), "SHA3", ".sha3", {".sha3"}),
    L("SHA3-384", 48, Sponge(104, kSha3), "SHA3", ".sha3", {}),
    L("SHA3-512", 64, Sponge(72, kSha3), "SHA3", ".sha3", {}),
    H("SHAKE128-64", 8, Sponge(168, kShake)),
    H("SHAKE128-128", 16, Sponge(168, kShake)),
    H("SHAKE128-256", 32, Sponge(168, kShake)),
    H("SHAKE128-512", 64, Sponge(168, kShake)),
    H("SHAKE256-128", 16, Sponge(136, kShake)),
    H("SHAKE256-256", 32, Sponge(136, kShake)),
    H("SHAKE256-512", 64, Sponge(136, kShake)),
    H("SHAKE256-1024", 128, Sponge(136, kShake)),
    H("Tiger", 24, Tiger(0x01)),
    H("Tiger2", 24, Tiger(0x80)),
    H("Whirlpool", 64, K(kfWhirlpool)),
    NotCryptographic(L("xxHash-32", 4, K(kfXxh32), "XXH32", ".xxh32", {".xxh32"})),
    NotCryptographic(L("xxHash-64", 8, K(kfXxh64), "XXH64", ".xxh64", {".xxh64"})),
    NotCryptographic(L("xxHash3-64", 8, K(kfXxh3), "XXH3", ".xxh3", {".xxh3"})),
    NotCryptographic(L("xxHash3-128", 16, K(kfXxh3), "XXH3", ".xxh3", {})),
    NotCryptographic(H("Entropy", 0, K(kfEntropy), false)),
    NotCryptographic(H("LZ4", 0, K(kfLz4), false)),
    NotCryptographic(H("Zstd", 0, K(kfZstd), false)),
};
// Only the count is checked, so the rows' order must be kept to the enumeration by hand.
static_assert(std::size(kRows) == kAlgorithmCount, "one row per algorithm, in the enumeration's order");
constexpr std::array<TAlgorithmInfo, kAlgorithmCount> kCatalogue = std::to_array(kRows);

constexpr std::array<std::string_view, kEncodingCount> kEncodings = {"Hex", "Base32", "Base64", "Base64url"};

// Catalogue names and extensions are ASCII, so Latin-1 decoding gives their exact text.
QString Latin1(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

bool SameNameAsciiCI(QStringView a, std::string_view b) { return SameTextAsciiCI(a.toString(), Latin1(b)); }

}  // namespace

// std::array::at throws std::out_of_range for an index outside the table instead of reading past
// it.
const TAlgorithmInfo& AlgorithmInfo(int index) { return kCatalogue.at(size_t(index)); }

std::span<const TAlgorithmInfo> AllAlgorithms() { return kCatalogue; }

QString AlgorithmName(int index) { return Latin1(AlgorithmInfo(index).Name); }

std::optional<TAlgorithm> FindAlgorithmByName(QStringView name) {
  for (int i = 0; i < kAlgorithmCount; ++i)
    if (SameNameAsciiCI(name, kCatalogue[size_t(i)].Name)) return TAlgorithm(i);
  return std::nullopt;
}

std::vector<TAlgorithm> AlgorithmsOfHexLength(qsizetype length) {
  std::vector<TAlgorithm> algorithms;
  // Stopping at kFirstMeasure keeps the content measures, whose Bytes is 0, from matching a length
  // of 0. For example, length 8 gives Adler-32, CRC-32, CRC-32C and xxHash-32, in that order.
  for (int i = 0; i < kFirstMeasure; ++i)
    if (AlgorithmInfo(i).Bytes * 2 == length) algorithms.push_back(TAlgorithm(i));
  return algorithms;
}

std::string_view EncodingName(TEncoding encoding) {
  // A value outside 0..3 falls back to Hex's name rather than indexing past the array.
  return (encoding >= 0 && encoding < kEncodingCount) ? kEncodings[size_t(encoding)] : kEncodings[enHex];
}

std::optional<TEncoding> FindEncodingByName(QStringView name) {
  for (int i = 0; i < kEncodingCount; ++i)
    if (SameNameAsciiCI(name, kEncodings[size_t(i)])) return TEncoding(i);
  return std::nullopt;
}

std::optional<TAlgorithm> AlgorithmForListExtension(QStringView extension) {
  // Empty ReadFrom slots are skipped, so an empty extension matches no row.
  for (int i = 0; i < kAlgorithmCount; ++i)
    for (std::string_view candidate : kCatalogue[size_t(i)].ReadFrom)
      if (!candidate.empty() && SameNameAsciiCI(extension, candidate)) return TAlgorithm(i);
  return std::nullopt;
}

}  // namespace velk

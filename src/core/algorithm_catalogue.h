#pragma once
// The algorithms in their fixed order, the four encodings, and the flags that follow
// from a selection. Every other place takes names, lengths and list types from here.

#include <QString>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace velk {

// The algorithms in the catalogue's order; the values are the indices that the settings
// record, the lists and the algorithm box store.
enum TAlgorithm : int32_t {
  alAdler32,
  alBlake2b160,
  alBlake2b256,
  alBlake2b384,
  alBlake2b512,
  alBlake2bp,
  alBlake2s128,
  alBlake2s160,
  alBlake2s224,
  alBlake2s256,
  alBlake2sp,
  alBlake3,
  alCrc16,
  alCrc32,
  alCrc32c,
  alCrc64,
  alKeccak224,
  alKeccak256,
  alKeccak288,
  alKeccak384,
  alKeccak512,
  alMd4,
  alMd5,
  alRipemd160,
  alSha1,
  alSha224,
  alSha256,
  alSha384,
  alSha512,
  alSha512_224,
  alSha512_256,
  alSha3_224,
  alSha3_256,
  alSha3_384,
  alSha3_512,
  alShake128_64,
  alShake128_128,
  alShake128_256,
  alShake128_512,
  alShake256_128,
  alShake256_256,
  alShake256_512,
  alShake256_1024,
  alTiger,
  alTiger2,
  alWhirlpool,
  alXxh32,
  alXxh64,
  alXxh3_64,
  alXxh3_128,
  alEntropy,
  alLz4,
  alZstd,
  kAlgorithmCount
};
constexpr int kFirstMeasure = alEntropy;  // the content measures, with a text of their own, come last
constexpr TAlgorithm kDefaultAlgorithm = alSha256;

// The kernel family that computes an algorithm; its members differ in the row's parameter.
enum TKernelFamily : uint8_t {
  kfAdler32,
  kfBlake2b,  // tree: BLAKE2bp
  kfBlake2s,  // tree: BLAKE2sp
  kfBlake3,
  kfCrc16,
  kfCrc32,
  kfCrc32c,
  kfCrc64,
  kfKeccak,  // a sponge of the row's rate, padded with its domain byte
  kfMd4,
  kfMd5,
  kfRipemd160,
  kfSha1,
  kfSha256,
  kfSha512,
  kfTiger,  // the first padding byte tells Tiger and Tiger2 apart
  kfWhirlpool,
  kfXxh32,
  kfXxh64,
  kfXxh3,
  kfEntropy,
  kfLz4,
  kfZstd,
};

enum TEncoding : int32_t { enHex = 0, enBase32 = 1, enBase64 = 2, enBase64url = 3 };
constexpr int kEncodingCount = 4;

// The kernel family of a row and the parameter that picks the member. The digest length is the
// row's Bytes.
struct TKernel {
  TKernelFamily Family;
  uint16_t Rate = 0;  // a sponge's rate in bytes
  uint8_t Pad = 0;    // a sponge's domain byte; Tiger's first padding byte
  bool Tree = false;  // the BLAKE2 tree mode of four or eight leaves
};

struct TAlgorithmInfo {
  std::string_view Name;                 // the text of the algorithm box item
  int Bytes;                             // raw result length; 0 for a content measure
  std::string_view ListLabel;            // Save dialog file type with the Hex encoding
  std::string_view ListExtension;        // with its dot
  std::array<std::string_view, 2> ReadFrom;  // list extensions that select it; empty slots unused
  bool Lookup;                           // VirusTotal search offered (with Hex)
  bool Duplicates;                       // Select Duplicates offered
  TKernel Kernel;                        // what computes it
  // Making a file with a chosen digest is out of reach: a checksum or a fast hash (CRC,
  // Adler-32, xxHash), whose digests anyone can forge, is not; nor is a content measure.
  bool Cryptographic = true;
};

const TAlgorithmInfo& AlgorithmInfo(int index);  // index 0 .. kAlgorithmCount - 1
std::span<const TAlgorithmInfo> AllAlgorithms();

inline bool IsValidAlgorithm(int index) { return index >= 0 && index < kAlgorithmCount; }
inline bool IsMeasure(int index) { return index >= kFirstMeasure && index < kAlgorithmCount; }

// The name as the algorithm box shows it.
QString AlgorithmName(int index);

// The algorithm whose name equals `name` without regard to ASCII case.
std::optional<TAlgorithm> FindAlgorithmByName(QStringView name);

// The algorithms whose Hex digests have `length` characters, in the catalogue's order (no
// content measure).
std::vector<TAlgorithm> AlgorithmsOfHexLength(qsizetype length);

// "Hex", "Base32", "Base64", "Base64url"; any other index reads as "Hex".
std::string_view EncodingName(TEncoding encoding);
// The encoding named without regard to ASCII case.
std::optional<TEncoding> FindEncodingByName(QStringView name);

// The algorithm a header-less list with this extension (dot included, ASCII case ignored)
// is read with; none for an extension no algorithm claims.
std::optional<TAlgorithm> AlgorithmForListExtension(QStringView extension);

}  // namespace velk

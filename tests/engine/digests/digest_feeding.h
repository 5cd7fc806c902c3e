#pragma once
// One digest member behind one shape, and the ways a test feeds it a message: in one call,
// block by block, byte by byte, in reproducible random pieces, and in one call from an
// address that is not 8-byte aligned. A correct context gives the same digest every way.
// Also the vectors the digest tests share: the published messages and boundary lengths.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace velk::test {

struct TDigestUnderTest {
  std::string Member;   // the catalogue name, "SHAKE256-1024"
  std::string Variant;  // the implementation path, "bmi2", "reference", ...
  size_t BlockSize;     // block size, or the sponge's rate
  size_t OutputBytes;
  std::function<void()> Init;
  std::function<void(const uint8_t*, size_t)> Update;
  std::function<void(uint8_t* out)> Final;
};

enum TFeed { fdOneCall, fdBlockByBlock, fdByteByByte, fdRandomPieces, fdUnaligned };
constexpr TFeed kAllFeeds[] = {fdOneCall, fdBlockByBlock, fdByteByByte, fdRandomPieces, fdUnaligned};

const char* FeedName(TFeed feed);

std::string ToHex(std::span<const uint8_t> bytes);

// The digest of `message` fed the way `feed` says, in lower-case hexadecimal. Also checks
// that Final writes nothing beyond OutputBytes.
std::string FedDigestHex(const TDigestUnderTest& digest, const std::vector<uint8_t>& message, TFeed feed);

// A message, its name in a failure, and the expected digest in lower-case hexadecimal.
struct TVector {
  std::string Name;
  std::vector<uint8_t> Message;
  std::string Hex;
};

// The messages of the published test suites (RFC 1320/1321, the RIPEMD-160 paper, FIPS 180
// and FIPS 202 examples).
enum TMessage {
  kEmpty,
  kA,
  kAbc,
  kMessageDigest,
  kAlphabet,
  kAlphanumeric,
  kDigits80,
  k448Bits,
  k896Bits,
  kA3Times200,
  kMillionA
};

// A published digest of one member.
struct TPublished {
  const char* Member;
  TMessage Message;
  const char* Hex;
};

// A message length and the boundary it covers.
struct TBoundary {
  size_t Length;
  const char* Why;
};

std::vector<uint8_t> Bytes(const std::string& text);
std::string Repeat(const std::string& text, int times);

// The published vectors of `member` in `table`.
std::vector<TVector> PublishedVectors(std::span<const TPublished> table, const std::string& member);

// CyclePattern messages of each boundary length, with `expected` giving each one's digest.
void AddBoundaryVectors(std::vector<TVector>& vectors, std::span<const TBoundary> lengths,
                        const std::function<std::string(const std::vector<uint8_t>&)>& expected);

// Every vector fed to `digest` every way; an empty expected value means the reference lacks
// the member.
void ExpectEveryVectorEveryWay(const TDigestUnderTest& digest, const std::vector<TVector>& vectors);

// A gtest parameter name: member and variant with every other character an underscore.
std::string ParamName(const TDigestUnderTest& digest);

// How gtest shows a parameter in a failure: its member and variant, not its bytes.
void PrintTo(const TDigestUnderTest& digest, std::ostream* os);

}  // namespace velk::test

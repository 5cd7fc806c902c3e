#pragma once
// One digest member behind one shape, and the ways a test feeds it a message: in one call,
// block by block, byte by byte, in reproducible random pieces, and in one call from an
// address that is not 8-byte aligned. A correct context gives the same digest every way.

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

// A gtest parameter name: member and variant with every other character an underscore.
std::string ParamName(const TDigestUnderTest& digest);

// How gtest shows a parameter in a failure: its member and variant, not its bytes.
void PrintTo(const TDigestUnderTest& digest, std::ostream* os);

}  // namespace velk::test

/*
 * Splits a message into Update calls according to a feed, runs a TDigestUnderTest's Init, pieces
 * and Final through its callbacks, and returns the output as lower-case hex. It also builds
 * TVector lists from published tables and from boundary lengths. Boundary messages come from
 * CyclePattern, and their expected hex comes from a caller-supplied reference function. Helpers
 * name feeds and parameters for gtest output.
 */
#include "digest_feeding.h"

#include <gtest/gtest.h>

#include "support/pattern.h"

#include <algorithm>
#include <cctype>
#include <random>

namespace velk::test {
namespace {

// The lengths of the successive Update calls that make up n bytes (each at least 1).
std::vector<size_t> Pieces(TFeed feed, size_t n, size_t blockSize) {
  // The one-call and unaligned feeds match none of the ifs and take all n bytes at once. An empty
  // message yields no pieces, so Update is never called.
  std::vector<size_t> pieces;
  // Seeded with the length, so a message is split the same way on every run and for every path.
  std::mt19937_64 gen(n);  // reproducible per message
  // Pieces of up to three blocks, so random pieces both fall short of block boundaries and
  // straddle them.
  std::uniform_int_distribution<size_t> randomLength(1, 3 * blockSize);
  for (size_t done = 0; done < n;) {
    size_t piece = n - done;
    if (feed == fdBlockByBlock) piece = std::min(piece, blockSize);
    if (feed == fdByteByByte) piece = 1;
    if (feed == fdRandomPieces) piece = std::min(piece, randomLength(gen));
    pieces.push_back(piece);
    done += piece;
  }
  return pieces;
}

// The message and its name in a failure.
std::pair<const char*, std::string> MessageText(TMessage m) {
  switch (m) {
    case kEmpty: return {"empty", ""};
    case kA: return {"\"a\"", "a"};
    case kAbc: return {"\"abc\"", "abc"};
    case kMessageDigest: return {"\"message digest\"", "message digest"};
    case kAlphabet: return {"a to z", "abcdefghijklmnopqrstuvwxyz"};
    case kAlphanumeric: return {"A to Z, a to z, 0 to 9", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"};
    case kDigits80: return {"8 times 1234567890", Repeat("1234567890", 8)};
    case k448Bits: return {"448 bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"};
    case k896Bits:
      return {"896 bits",
              "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrs"
              "mnopqrstnopqrstu"};
    case kA3Times200: return {"200 bytes of 0xA3", std::string(200, '\xA3')};
    case kMillionA: return {"one million \"a\"", std::string(1000000, 'a')};
  }
  return {};
}

}  // namespace

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

std::vector<TVector> PublishedVectors(std::span<const TPublished> table, const std::string& member) {
  std::vector<TVector> vectors;
  for (const TPublished& p : table) {
    // Compares text, since member is a std::string. Rows of other members are skipped, so a member
    // with no rows yields no vectors.
    if (member != p.Member) continue;
    const auto [name, text] = MessageText(p.Message);
    vectors.push_back({name, Bytes(text), p.Hex});
  }
  return vectors;
}

void AddBoundaryVectors(std::vector<TVector>& vectors, std::span<const TBoundary> lengths,
                        const std::function<std::string(const std::vector<uint8_t>&)>& expected) {
  for (const TBoundary& l : lengths) {
    std::vector<uint8_t> message = CyclePattern(l.Length);
    std::string hex = expected(message);
    vectors.push_back({std::to_string(l.Length) + " bytes: " + l.Why, std::move(message), std::move(hex)});
  }
}

void ExpectEveryVectorEveryWay(const TDigestUnderTest& digest, const std::vector<TVector>& vectors) {
  for (const TVector& v : vectors) {
    // ASSERT returns from this function, so an empty expected value also skips this digest's
    // remaining vectors.
    ASSERT_FALSE(v.Hex.empty()) << "the reference has no " << digest.Member;
    for (TFeed feed : kAllFeeds) {
      SCOPED_TRACE(v.Name + ", " + FeedName(feed));
      EXPECT_EQ(FedDigestHex(digest, v.Message, feed), v.Hex);
    }
  }
}

const char* FeedName(TFeed feed) {
  switch (feed) {
    case fdOneCall: return "one call";
    case fdBlockByBlock: return "block by block";
    case fdByteByByte: return "byte by byte";
    case fdRandomPieces: return "random pieces";
    case fdUnaligned: return "unaligned start";
  }
  return "";
}

std::string ToHex(std::span<const uint8_t> bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

std::string FedDigestHex(const TDigestUnderTest& digest, const std::vector<uint8_t>& message, TFeed feed) {
  // One byte longer than the message, so the shifted copy fits.
  std::vector<uint8_t> shifted(message.size() + 1);
  const uint8_t* p = message.data();
  if (feed == fdUnaligned) {
    std::copy(message.begin(), message.end(), shifted.begin() + 1);
    // Starting one byte past a new-allocated start, the data is not 8-byte aligned.
    p = shifted.data() + 1;
  }
  digest.Init();
  for (size_t piece : Pieces(feed, message.size(), digest.BlockSize)) {
    digest.Update(p, piece);
    p += piece;
  }
  constexpr uint8_t kUntouched = 0xA5;
  // Sixteen guard bytes of 0xA5 after the digest catch any write by Final past OutputBytes.
  std::vector<uint8_t> out(digest.OutputBytes + 16, kUntouched);
  digest.Final(out.data());
  for (size_t i = digest.OutputBytes; i < out.size(); ++i) EXPECT_EQ(out[i], kUntouched) << "byte " << i << " written";
  out.resize(digest.OutputBytes);
  return ToHex(out);
}

std::string ParamName(const TDigestUnderTest& digest) {
  std::string name = digest.Member + "_" + digest.Variant;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

void PrintTo(const TDigestUnderTest& digest, std::ostream* os) { *os << digest.Member << " (" << digest.Variant << ")"; }

}  // namespace velk::test

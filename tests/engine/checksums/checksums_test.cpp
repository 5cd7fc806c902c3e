/*
 * Checks the checksum contexts and every checksum variant this processor runs against independent
 * results: fixed hex strings for the empty message and "123456789", a bit-at-a-time CRC, and zlib.
 * Contexts are driven through Init, Update and Final, and Final's bytes are read most-significant
 * first. Variants are called on the raw register, starting from the family's InitialValue, and the
 * register each call returns is passed into the next call.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "engine/checksums/adler32.h"
#include "engine/checksums/crc16.h"
#include "engine/checksums/crc32.h"
#include "engine/checksums/crc32c.h"
#include "engine/checksums/crc64.h"
#include "support/pattern.h"

namespace velk {
namespace {

// Upper-case hex, high nibble first, to match the upper-case expected strings in
// CheckValuesAndEmptyInput.
std::string Hex(const uint8_t* p, size_t n) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (size_t i = 0; i < n; ++i) s += {digits[p[i] >> 4], digits[p[i] & 15]};
  return s;
}

// One Init, a single Update with the whole message, then Final into OutputSize bytes.
template <class Context>
std::string HashOnce(const uint8_t* p, size_t n) {
  Context ctx;
  ctx.Init();
  ctx.Update(p, n);
  uint8_t out[Context::OutputSize];
  ctx.Final(out);
  return Hex(out, sizeof out);
}

// A reflected CRC one bit at a time: no tables, nothing shared with the code under test.
template <class T>
T BitwiseReflectedCrc(T reg, T poly, const uint8_t* p, size_t n) {
  // Each byte is XORed into the low end of the register and shifted out one bit per step, XORing
  // the polynomial whenever the bit leaving is 1. So the polynomial is given bit-reversed, and
  // with no inversion before or after, the result matches a variant's raw register.
  for (size_t i = 0; i < n; ++i) {
    reg ^= p[i];
    for (int k = 0; k < 8; ++k) reg = (reg & 1) ? T((reg >> 1) ^ poly) : T(reg >> 1);
  }
  return reg;
}

const std::string kDigits = "123456789";
const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST(Checksums, CheckValuesAndEmptyInput) {
  struct Case {
    const char* name;
    std::string (*hash)(const uint8_t*, size_t);
    const char* empty;
    const char* digits;
  };
  const Case cases[] = {
      {"Adler-32", HashOnce<TAdler32Context>, "00000001", "091E01DE"},
      {"CRC-16", HashOnce<TCrc16Context>, "0000", "BB3D"},
      {"CRC-32", HashOnce<TCrc32Context>, "00000000", "CBF43926"},
      {"CRC-32C", HashOnce<TCrc32cContext>, "00000000", "E3069283"},
      {"CRC-64", HashOnce<TCrc64Context>, "0000000000000000", "995DC9BBDF1939FA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty Update must leave the register untouched, so this string is what Final makes of the
    // initial value alone.
    EXPECT_EQ(c.hash(Bytes(""), 0), c.empty);
    EXPECT_EQ(c.hash(Bytes(kDigits), kDigits.size()), c.digits);
  }
}

// Every variant this processor runs, against an independent reference, over lengths that
// cover the 8-byte main loop and every tail, unaligned starts, and random splits.
template <class Family, class Reference>
void CheckEveryVariant(Reference reference) {
  // 70000 bytes hold the longest length plus the largest offset (7 + 65536).
  const std::vector<uint8_t> data = test::RandomBytes(70000, 17);
  // One generator serves all variants, so each variant gets different split points, but the same
  // ones on every run.
  std::mt19937 gen(4);
  for (const auto& variant : Family::Variants()) {
    SCOPED_TRACE(variant.Name);
    for (size_t offset : {0, 1, 3, 7}) {
      for (size_t n : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{15}, size_t{16}, size_t{63}, size_t{64},
                       size_t{255}, size_t{256}, size_t{1000}, size_t{4097}, size_t{65536}}) {
        const uint8_t* p = data.data() + offset;
        // Both sides start from InitialValue and return the raw register, so no final step is
        // compared.
        EXPECT_EQ(variant.Function(Family::InitialValue, p, n), reference(Family::InitialValue, p, n))
            << "offset " << offset << " length " << n;
      }
    }
    // Split at random points: the register carries over exactly.
    for (int round = 0; round < 20; ++round) {
      auto reg = Family::InitialValue;
      size_t pos = 0;
      while (pos < data.size()) {
        // Steps are 0 to 299 bytes, and the last one is cut to what remains. A zero step must
        // leave the register unchanged.
        const size_t step = std::min<size_t>(data.size() - pos, gen() % 300);
        reg = variant.Function(reg, data.data() + pos, step);
        pos += step;
      }
      EXPECT_EQ(reg, reference(Family::InitialValue, data.data(), data.size()));
    }
  }
}

TEST(Checksums, EveryVariantMatchesTheReference) {
  // The CRC-16 reference runs in a uint32_t. The byte XOR and the polynomial never set a bit above
  // bit 15, so a register that starts below 2^16 stays there.
  CheckEveryVariant<TCrc16Family>([](uint32_t r, const uint8_t* p, size_t n) { return BitwiseReflectedCrc<uint32_t>(r, 0xA001, p, n); });
  CheckEveryVariant<TCrc32Family>([](uint32_t r, const uint8_t* p, size_t n) { return BitwiseReflectedCrc<uint32_t>(r, 0xEDB88320, p, n); });
  CheckEveryVariant<TCrc32cFamily>([](uint32_t r, const uint8_t* p, size_t n) { return BitwiseReflectedCrc<uint32_t>(r, 0x82F63B78, p, n); });
  CheckEveryVariant<TCrc64Family>([](uint64_t r, const uint8_t* p, size_t n) {
    return BitwiseReflectedCrc<uint64_t>(r, 0xC96C5795D7870F42, p, n);
  });
  // zlib's adler32_z takes and returns the same running register, so it is the Adler-32 reference
  // as it stands.
  CheckEveryVariant<TAdler32Family>([](uint32_t r, const uint8_t* p, size_t n) { return uint32_t(adler32_z(r, p, n)); });
}

TEST(Checksums, AgreeWithZlibAcrossReadBlocks) {
  // 4 MiB + 1 bytes fed as the worker feeds them: one full block, then one byte.
  const std::vector<uint8_t> data = test::CyclePattern((size_t{1} << 22) + 1);
  TCrc32Context crc;
  TAdler32Context adler;
  crc.Init();
  adler.Init();
  // pos is 0 and then 4 MiB, so this is one 4 MiB Update followed by a one-byte Update.
  for (size_t pos = 0; pos < data.size(); pos += size_t{1} << 22) {
    const size_t n = std::min(data.size() - pos, size_t{1} << 22);
    crc.Update(data.data() + pos, n);
    adler.Update(data.data() + pos, n);
  }
  uint8_t out[4];
  crc.Final(out);
  // crc32_z from 0 and adler32_z from 1 give finished checksums, which Final's big-endian bytes
  // must equal.
  EXPECT_EQ(LoadBE<uint32_t>(out), crc32_z(0, data.data(), data.size()));
  adler.Final(out);
  EXPECT_EQ(LoadBE<uint32_t>(out), adler32_z(1, data.data(), data.size()));
}

TEST(Checksums, Adler32StaysExactOnTheLargestSums) {
  // 0xFF bytes make both sums grow as fast as they can; blocks longer than one read block
  // must still be reduced in time.
  const std::vector<uint8_t> ones((size_t{1} << 22) * 3 + 5, 0xFF);
  // The first check stops at exactly one read block. The second runs 3 × 4 MiB + 5 bytes, past
  // three blocks and a tail. Both start from register 1.
  for (const auto& variant : TAdler32Family::Variants()) {
    SCOPED_TRACE(variant.Name);
    EXPECT_EQ(variant.Function(1, ones.data(), size_t{1} << 22), adler32_z(1, ones.data(), size_t{1} << 22));
    EXPECT_EQ(variant.Function(1, ones.data(), ones.size()), adler32_z(1, ones.data(), ones.size()));
  }
}

}  // namespace
}  // namespace velk

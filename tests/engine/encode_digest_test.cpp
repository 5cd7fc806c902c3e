/*
 * Checks EncodeDigest and the digest-text predicates. EncodeDigest appends a digest's bytes to a
 * QString as upper-case hex, unpadded Base32, padded Base64 or unpadded Base64url, at indices 0 to
 * 3, and any other index writes hex. IsDigestChar and IsDigestText test characters per encoding.
 * IsHexDigest also requires a length that suits a digest.
 */
#include <gtest/gtest.h>

#include "core/encode_digest.h"
#include "support/pattern.h"

namespace velk {
namespace {

// The encoding is a plain int so tests can pass indices outside the four encodings.
QString Encode(int encoding, std::initializer_list<uint8_t> bytes) {
  QString text;
  EncodeDigest(text, TEncoding(encoding), std::data(bytes), bytes.size());
  return text;
}

TEST(EncodeDigest, WorkedExampleInEveryEncoding) {
  // CRC-32 of "123456789".
  EXPECT_EQ(Encode(0, {0xCB, 0xF4, 0x39, 0x26}), u"CBF43926");
  // 4 bytes are 32 bits, and Base32 needs ceil(32 / 5) = 7 characters with no padding.
  EXPECT_EQ(Encode(1, {0xCB, 0xF4, 0x39, 0x26}), u"ZP2DSJQ");
  EXPECT_EQ(Encode(2, {0xCB, 0xF4, 0x39, 0x26}), u"y/Q5Jg==");
  // Base64url drops Base64's padding and writes '_' where Base64 writes '/'.
  EXPECT_EQ(Encode(3, {0xCB, 0xF4, 0x39, 0x26}), u"y_Q5Jg");
}

TEST(EncodeDigest, RfcVectorsAndUnknownIndices) {
  // RFC 4648 section 10: "foobar" and its prefixes.
  const QByteArray foobar = "foobar";
  // Base32 here is unpadded, so one byte gives two characters and five bytes give eight.
  const char* base32[] = {"", "MY", "MZXQ", "MZXW6", "MZXW6YQ", "MZXW6YTB", "MZXW6YTBOI"};
  const char* base64[] = {"", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "Zm9vYmE=", "Zm9vYmFy"};
  for (int n = 0; n <= 6; ++n) {
    const auto* p = reinterpret_cast<const uint8_t*>(foobar.constData());
    QString t32, t64;
    EncodeDigest(t32, enBase32, p, size_t(n));
    EncodeDigest(t64, enBase64, p, size_t(n));
    EXPECT_EQ(t32, QLatin1String(base32[n])) << n;
    EXPECT_EQ(t64, QLatin1String(base64[n])) << n;
  }
  EXPECT_EQ(Encode(4, {0x00, 0xAB}), u"00AB");
  // Both 4 and -1 lie outside 0 to 3 and fall back to hex.
  EXPECT_EQ(Encode(-1, {0x00, 0xAB}), u"00AB");
  EXPECT_EQ(Encode(2, {0x00, 0xAB}), u"AKs=");
  EXPECT_EQ(Encode(3, {0x00, 0xAB}), u"AKs");
  // 0xFB 0xFF splits into the 6-bit values 62, 63 and 60, which Base64url writes as '-', '_' and
  // '8'.
  EXPECT_EQ(Encode(3, {0xFB, 0xFF}), u"-_8");
}

TEST(EncodeDigest, AppendsToTheGivenText) {
  QString text = QStringLiteral("x");
  const uint8_t byte = 0x0F;
  EncodeDigest(text, enHex, &byte, 1);
  EXPECT_EQ(text, u"x0F");
}

TEST(EncodeDigest, LengthsForEveryResultSize) {
  struct Row { size_t bytes; int hex, base32, base64, base64url; };
  // 20 bytes = 160 bits: hex 40, Base32 ceil(160 / 5) = 32, Base64 ceil(20 / 3) × 4 = 28,
  // Base64url ceil(160 / 6) = 27.
  const Row rows[] = {{0, 0, 0, 0, 0},        {2, 4, 4, 4, 3},       {4, 8, 7, 8, 6},
                      {8, 16, 13, 12, 11},    {16, 32, 26, 24, 22},  {20, 40, 32, 28, 27},
                      {24, 48, 39, 32, 32},   {28, 56, 45, 40, 38},  {32, 64, 52, 44, 43},
                      {36, 72, 58, 48, 48},   {48, 96, 77, 64, 64},  {64, 128, 103, 88, 86},
                      {128, 256, 205, 172, 171}};
  // Only lengths are compared, so each row encodes a prefix of the same buffer.
  const std::vector<uint8_t> bytes = test::RandomBytes(128, 1);
  for (const Row& r : rows) {
    const int expected[] = {r.hex, r.base32, r.base64, r.base64url};
    for (int e = 0; e < 4; ++e) {
      QString text;
      EncodeDigest(text, TEncoding(e), bytes.data(), r.bytes);
      EXPECT_EQ(text.size(), expected[e]) << r.bytes << " bytes, encoding " << e;
    }
  }
}

TEST(EncodeDigest, CharactersADigestMayHoldInEachEncoding) {
  // U+0141 ends in the byte of 'A': only ASCII counts.
  const struct {
    int Encoding;
    const char16_t* Held;
    const char16_t* Not;
  } cases[] = {
      {enHex, u"09afAF", u"gG=:/@`\u0141"},
      {enBase32, u"AZaz27=", u"0189+/-_\u0141"},
      {enBase64, u"AZaz09+/=", u"-_.\u0141"},
      {enBase64url, u"AZaz09-_=", u"+/.\u0141"},
      {7, u"09afAF", u"gG="},  // an unknown encoding reads as Hex
  };
  for (const auto& c : cases) {
    for (const char16_t* p = c.Held; *p; ++p)
      EXPECT_TRUE(IsDigestChar(*p, TEncoding(c.Encoding))) << c.Encoding << " " << int(*p);
    for (const char16_t* p = c.Not; *p; ++p)
      EXPECT_FALSE(IsDigestChar(*p, TEncoding(c.Encoding))) << c.Encoding << " " << int(*p);
    // Each whole Held string, '=' included, must pass as text in its encoding.
    EXPECT_TRUE(IsDigestText(c.Held, TEncoding(c.Encoding)));
  }
}

TEST(EncodeDigest, HexTextAndHexDigests) {
  const struct {
    const char16_t* Text;
    bool Hex, Digest;
  } cases[] = {
      {u"", true, false},
      {u"0123456789abcdefABCDEF", true, false},  // 22 digits: no algorithm's length
      {u"cbf43926", true, true},
      {u"CBF43926", true, true},
      {u"cBf4", true, true},  // CRC-16
      {u"cbf4392", true, false},
      {u"cbf4392g", false, false},
      {u"cbf4392G", false, false},
      {u"cbf4392:", false, false},  // the characters around the digits' and letters' ranges
      {u"cbf4392/", false, false},
      {u"cbf4392@", false, false},
      {u"cbf4392`", false, false},
      {u"cbf4392 ", false, false},
      {u"cbf4392\uff10", false, false},  // a fullwidth zero is no ASCII digit
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.Text);
    EXPECT_EQ(IsHexText(text), c.Hex) << text.toStdString();
    EXPECT_EQ(IsHexDigest(text), c.Digest) << text.toStdString();
  }
}

}  // namespace
}  // namespace velk

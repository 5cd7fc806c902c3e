/*
 * Turns result bytes into text in one of four encodings and answers length and character questions
 * about digest text. EncodeDigest dispatches on the encoding to an appender that writes onto the
 * end of the caller's text, so the text may already hold other characters. Any value other than
 * Base32 or the two Base64 forms is written as Hex. The checks lean on the header's alphabets and
 * character table and on the catalogue's hex lengths.
 */
#include "core/encode_digest.h"

#include <algorithm>

namespace velk {
namespace {

constexpr std::string_view kHex = DigestAlphabet(enHex);
constexpr std::string_view kBase32 = DigestAlphabet(enBase32);

// Every row's digest passes here: the text grows once and is written in place.
void AppendHex(QString& text, const uint8_t* p, size_t n) {
  const qsizetype at = text.size();
  // Growing once and then writing through the buffer avoids growing the string once per character.
  text.resize(at + qsizetype(2 * n));
  char16_t* out = reinterpret_cast<char16_t*>(text.data()) + at;
  for (size_t i = 0; i < n; ++i) {
    *out++ = char16_t(kHex[p[i] >> 4]);
    *out++ = char16_t(kHex[p[i] & 15]);
  }
}

// Bits are taken from an accumulator five at a time; a final partial group is cut after the
// last character that holds a data bit, and nothing is padded.
void AppendBase32(QString& text, const uint8_t* p, size_t n) {
  uint32_t acc = 0;
  int bits = 0;
  for (size_t i = 0; i < n; ++i) {
    acc = (acc << 8) | p[i];
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      text.append(QLatin1Char(kBase32[(acc >> bits) & 31]));
    }
  }
  if (bits > 0) text.append(QLatin1Char(kBase32[(acc << (5 - bits)) & 31]));
}

void AppendBase64(QString& text, const uint8_t* p, size_t n, std::string_view alphabet, bool pad) {
  size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    const uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
    text.append(QLatin1Char(alphabet[v >> 18]));
    text.append(QLatin1Char(alphabet[(v >> 12) & 63]));
    text.append(QLatin1Char(alphabet[(v >> 6) & 63]));
    text.append(QLatin1Char(alphabet[v & 63]));
  }
  const size_t rest = n - i;
  if (rest == 0) return;
  // One leftover byte yields two characters and two bytes yield three; the missing low bits are
  // zero.
  const uint32_t v = (uint32_t{p[i]} << 16) | (rest == 2 ? uint32_t{p[i + 1]} << 8 : 0);
  text.append(QLatin1Char(alphabet[v >> 18]));
  text.append(QLatin1Char(alphabet[(v >> 12) & 63]));
  if (rest == 2) text.append(QLatin1Char(alphabet[(v >> 6) & 63]));
  if (pad) text.append(rest == 1 ? QLatin1String("==") : QLatin1String("="));
}

}  // namespace

qsizetype EncodedDigestLength(size_t n, TEncoding encoding) {
  switch (encoding) {
    // Base32 rounds up to whole five-bit characters with no padding: 20 bytes give 32 characters,
    // and 32 bytes give (256+4)/5 = 52.
    case enBase32: return qsizetype((8 * n + 4) / 5);
    case enBase64: return qsizetype(4 * ((n + 2) / 3));
    // Padded Base64 counts whole groups of four, so 32 bytes give 44; Base64url is unpadded, so 32
    // bytes give (256+5)/6 = 43.
    case enBase64url: return qsizetype((8 * n + 5) / 6);
    default: return qsizetype(2 * n);
  }
}

bool IsDigestText(QStringView text, TEncoding encoding) {
  for (QChar c : text)
    if (!IsDigestChar(c.unicode(), encoding)) return false;
  return true;
}

bool IsHexText(QStringView text) {
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return IsHexDigit(c.unicode()); });
}

bool IsHexDigest(QStringView text) { return IsHexText(text) && !AlgorithmsOfHexLength(text.size()).empty(); }

void EncodeDigest(QString& text, TEncoding encoding, const uint8_t* bytes, size_t n) {
  switch (encoding) {
    case enBase32: AppendBase32(text, bytes, n); break;
    case enBase64: AppendBase64(text, bytes, n, DigestAlphabet(enBase64), true); break;
    case enBase64url: AppendBase64(text, bytes, n, DigestAlphabet(enBase64url), false); break;
    default: AppendHex(text, bytes, n); break;
  }
}

}  // namespace velk

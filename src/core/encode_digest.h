#pragma once
// Result bytes as text: hexadecimal, Base32 (no padding), Base64 or Base64url (RFC 4648),
// read most significant bit of each byte first. Letters come out upper case.

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/algorithm_catalogue.h"

namespace velk {

// Appends the text of `n` bytes in `encoding` (a value outside the four means hex).
void EncodeDigest(QString& text, TEncoding encoding, const uint8_t* bytes, size_t n);

// The characters `encoding` writes, in the order of the values they stand for.
constexpr std::string_view DigestAlphabet(TEncoding encoding) {
  switch (encoding) {
    case enBase32: return "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    case enBase64: return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    case enBase64url: return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    default: return "0123456789ABCDEF";
  }
}

// Letter case carries no meaning in a digest in `encoding`: Hex and Base32, whose alphabets hold
// letters of one case. In Base64 a letter of the other case is another value.
constexpr bool CaseApplies(TEncoding encoding) { return encoding == enHex || encoding == enBase32; }

// The length of the text of `n` bytes in `encoding`.
qsizetype EncodedDigestLength(size_t n, TEncoding encoding);

// The ASCII characters a digest in each encoding may hold as a list gives it, as IsDigestText
// tells, drawn from the alphabets.
using TDigestChars = std::array<std::array<bool, 128>, kEncodingCount>;
constexpr TDigestChars DigestChars() {
  TDigestChars chars{};
  for (int e = 0; e < kEncodingCount; ++e) {
    const TEncoding encoding = TEncoding(e);
    for (const char c : DigestAlphabet(encoding)) {
      chars[size_t(e)][size_t(c)] = true;
      if (CaseApplies(encoding) && c >= 'A' && c <= 'Z') chars[size_t(e)][size_t(c - 'A' + 'a')] = true;
    }
    chars[size_t(e)][size_t('=')] = encoding != enHex;
  }
  return chars;
}
inline constexpr TDigestChars kDigestChars = DigestChars();

// True when `c` is a character a digest in `encoding` (a value outside the four means Hex) may
// hold, as IsDigestText tells. Inline: it is asked of every character of every digest a list
// gives.
inline bool IsDigestChar(char16_t c, TEncoding encoding) {
  const size_t e = encoding >= 0 && encoding < kEncodingCount ? size_t(encoding) : size_t(enHex);
  return c < 128 && kDigestChars[e][c];
}

// An ASCII hex digit, its letter in either case.
inline bool IsHexDigit(char16_t c) { return IsDigestChar(c, enHex); }

// True when every character of `text` is one that a digest in `encoding` may hold as a list
// gives it: the alphabet, Hex and Base32 in either letter case (--lowercase writes them so),
// and "=", the padding of Base32 and Base64 as other tools write them.
bool IsDigestText(QStringView text, TEncoding encoding);

// Hex digits only, of any length.
bool IsHexText(QStringView text);
// A digest some algorithm could have made in Hex: hex digits only, of a length one has.
bool IsHexDigest(QStringView text);

}  // namespace velk

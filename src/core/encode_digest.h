#pragma once
// Result bytes as text: hexadecimal, Base32 (no padding), Base64 or Base64url (RFC 4648),
// read most significant bit of each byte first. Letters come out upper case.

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/algorithm_catalogue.h"

namespace velk {

// Appends the text of `n` bytes in `encoding` (a value outside the four means hex).
void EncodeDigest(QString& text, TEncoding encoding, const uint8_t* bytes, size_t n);

// The characters `encoding` writes, in the order of the values they stand for.
std::string_view DigestAlphabet(TEncoding encoding);

// The length of the text of `n` bytes in `encoding`.
qsizetype EncodedDigestLength(size_t n, TEncoding encoding);

// An ASCII hex digit, its letter in either case.
inline bool IsHexDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// True when `c` is a character a digest in `encoding` may hold, as IsDigestText tells. Inline:
// it is asked of every character of every digest a list gives.
inline bool IsDigestChar(char16_t c, TEncoding encoding) {
  const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
  const bool digit = c >= u'0' && c <= u'9';
  switch (encoding) {
    case enBase32: return letter || (c >= u'2' && c <= u'7') || c == u'=';
    case enBase64: return letter || digit || c == u'+' || c == u'/' || c == u'=';
    case enBase64url: return letter || digit || c == u'-' || c == u'_' || c == u'=';
    default: return IsHexDigit(c);
  }
}

// True when every character of `text` is one that a digest in `encoding` may hold as a list
// gives it: the alphabet, Hex and Base32 in either letter case (--lowercase writes them so),
// and "=", the padding of Base32 and Base64 as other tools write them.
bool IsDigestText(QStringView text, TEncoding encoding);

// Hex digits only, of any length.
bool IsHexText(QStringView text);
// A digest some algorithm could have made in Hex: hex digits only, of a length one has.
bool IsHexDigest(QStringView text);

}  // namespace velk

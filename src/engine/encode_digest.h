#pragma once
// Result bytes as text: hexadecimal, Base32 (no padding), Base64 or Base64url (RFC 4648),
// read most significant bit of each byte first. Letters come out upper case.

#include <QString>
#include <cstddef>
#include <cstdint>

namespace velk {

// Appends the text of `n` bytes in `encoding` (an index other than 1, 2 or 3 means hex).
void EncodeDigest(QString& text, int encoding, const uint8_t* bytes, size_t n);

}  // namespace velk

#pragma once
// Result bytes as text: hexadecimal, Base32 (no padding), Base64 or Base64url (RFC 4648),
// read most significant bit of each byte first. Letters come out upper case.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/algorithm_catalogue.h"

namespace velk {

// Appends the text of `n` bytes in `encoding` (a value outside the four means hex).
void EncodeDigest(QString& text, TEncoding encoding, const uint8_t* bytes, size_t n);

// The characters `encoding` writes, in the order of the values they stand for.
std::string_view DigestAlphabet(TEncoding encoding);

}  // namespace velk

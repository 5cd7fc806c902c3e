#pragma once
// OpenSSL's one-shot digest as the expected value for inputs no standard lists.

#include <cstdint>
#include <span>
#include <string>

namespace velk::test {

// Lower-case hexadecimal digest of `data` by the EVP digest `evpName` ("SHA512-224", "MD4",
// ...); the legacy provider is loaded for MD4 and RIPEMD-160. Empty if OpenSSL lacks it.
std::string OpenSslDigestHex(const std::string& evpName, std::span<const uint8_t> data);

}  // namespace velk::test

#pragma once
// OpenSSL's EVP digests as the reference beside VELK's own (the legacy provider is loaded
// for MD4, RIPEMD-160 and Whirlpool).

#include <cstddef>
#include <string>

namespace velk::bench {

// Registers "ref/NAME/openssl" for the EVP digest `evpName` ("SHA256", "SHAKE128", ...).
// For an extendable-output function, `outputBytes` is the length squeezed.
void RegisterOpenSsl(const std::string& name, const std::string& evpName, size_t outputBytes = 0);

}  // namespace velk::bench

#include "openssl_digest.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdio>

namespace velk::test {

std::string OpenSslDigestHex(const std::string& evpName, std::span<const uint8_t> data) {
  static const bool providersLoaded = [] {
    OSSL_PROVIDER_load(nullptr, "default");
    OSSL_PROVIDER_load(nullptr, "legacy");
    return true;
  }();
  (void)providersLoaded;

  EVP_MD* md = EVP_MD_fetch(nullptr, evpName.c_str(), nullptr);
  if (!md) return {};
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const int ok = EVP_Digest(data.data(), data.size(), out, &length, md, nullptr);
  EVP_MD_free(md);
  if (!ok) return {};
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", out[i]);
    hex += pair;
  }
  return hex;
}

}  // namespace velk::test

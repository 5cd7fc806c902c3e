/*
 * Computes reference digests with OpenSSL. The first call loads the default and legacy providers.
 * Each call fetches the named algorithm, hashes the whole span in one EVP_Digest call and writes
 * the result as lower-case hex. A failed fetch or a failed digest returns an empty string.
 */
#include "openssl_digest.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdio>

namespace velk::test {
namespace {

// Loaded once and unloaded at exit, so the leak checker finds OpenSSL's state released.
class TProviders {
 public:
  TProviders() : Default(OSSL_PROVIDER_load(nullptr, "default")), Legacy(OSSL_PROVIDER_load(nullptr, "legacy")) {}
  ~TProviders() {
    if (Legacy) OSSL_PROVIDER_unload(Legacy);
    if (Default) OSSL_PROVIDER_unload(Default);
  }
  TProviders(const TProviders&) = delete;
  TProviders& operator=(const TProviders&) = delete;

 private:
  OSSL_PROVIDER* Default;
  OSSL_PROVIDER* Legacy;
};

}  // namespace

std::string OpenSslDigestHex(const std::string& evpName, std::span<const uint8_t> data) {
  // A function-local static loads both providers once, on the first call, and unloads them at
  // program exit.
  static const TProviders providers;

  EVP_MD* md = EVP_MD_fetch(nullptr, evpName.c_str(), nullptr);
  // The fetched EVP_MD is reference-counted, so it is freed right after the digest on every path
  // that fetched it.
  if (!md) return {};
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const int ok = EVP_Digest(data.data(), data.size(), out, &length, md, nullptr);
  EVP_MD_free(md);
  if (!ok) return {};
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    char pair[3];
    // pair holds two hex digits and the terminator that snprintf writes.
    std::snprintf(pair, sizeof pair, "%02x", out[i]);
    hex += pair;
  }
  return hex;
}

}  // namespace velk::test

/*
 * Registers an OpenSSL EVP digest as the reference run for a named algorithm. The default and
 * legacy providers are loaded once, the digest is fetched at registration, and each run hashes the
 * block with a fresh context.
 */
#include "openssl_reference.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdio>

#include "bench_support.h"

namespace velk::bench {
namespace {

void LoadProviders() {
  static const bool loaded = [] {
    OSSL_PROVIDER_load(nullptr, "default");
    OSSL_PROVIDER_load(nullptr, "legacy");
    return true;
  }();
  (void)loaded;
}

}  // namespace

void RegisterOpenSsl(const std::string& name, const std::string& evpName, size_t outputBytes) {
  LoadProviders();
  EVP_MD* md = EVP_MD_fetch(nullptr, evpName.c_str(), nullptr);
  if (!md) {
    std::fprintf(stderr, "OpenSSL has no digest %s here; %s runs without a reference\n", evpName.c_str(), name.c_str());
    return;
  }
  RegisterReference(name, "openssl", [md, outputBytes](const uint8_t* p, size_t n) {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned char out[EVP_MAX_MD_SIZE * 2];
    unsigned int len = 0;
    EVP_DigestInit_ex(ctx, md, nullptr);
    EVP_DigestUpdate(ctx, p, n);
    if (outputBytes > 0)
      EVP_DigestFinalXOF(ctx, out, outputBytes);
    else
      EVP_DigestFinal_ex(ctx, out, &len);
    EVP_MD_CTX_free(ctx);
    // Returning the first output byte keeps the digest in use, so the hashing is not optimised
    // away.
    return uint64_t(out[0]);
  });
}

}  // namespace velk::bench

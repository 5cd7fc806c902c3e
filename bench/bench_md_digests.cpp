// MD4, MD5, RIPEMD-160, SHA-1 and SHA-2 beside OpenSSL.
#include "bench_support.h"
#include "engine/digests/md4.h"
#include "engine/digests/md5.h"
#include "engine/digests/ripemd160.h"
#include "engine/digests/sha1.h"
#include "engine/digests/sha256.h"
#include "engine/digests/sha512.h"
#include "openssl_reference.h"

namespace velk::bench {
namespace {

// `init` starts the member on a fresh context, as the worker does for every file.
template <class Context, class InitFn>
auto Run(InitFn init) {
  // Returns a lambda holding init by value; every call builds a new context, runs init on it,
  // hashes the whole block and returns the digest's first byte.
  return [init](const uint8_t* p, size_t n) {
    Context ctx;
    init(ctx);
    ctx.Update(p, n);
    // 64 bytes fit the longest digest registered here, SHA-512's.
    uint8_t out[64];
    ctx.Final(out);
    return uint64_t(out[0]);
  };
}

constexpr auto kInit = [](auto& ctx) { ctx.Init(); };
// A variable template: one lambda per output length, passing that length in bytes to Init.
template <int OutputBytes>
constexpr auto kInitWithLength = [](auto& ctx) { ctx.Init(OutputBytes); };

const bool kRegistered = [] {
  RegisterVelk("MD4", Run<TMd4Context>(kInit));
  RegisterVelk("MD5", Run<TMd5Context>(kInit));
  RegisterVelk("RIPEMD-160", Run<TRipemd160Context>(kInit));
  RegisterVelk("SHA-1", Run<TSha1Context>(kInit));
  // SHA-224 and SHA-256 share TSha256Context and differ only in the length given to Init: 28 or 32
  // bytes.
  RegisterVelk("SHA-224", Run<TSha256Context>(kInitWithLength<28>));
  RegisterVelk("SHA-256", Run<TSha256Context>(kInitWithLength<32>));
  // SHA-384, SHA-512 and both SHA-512/t variants run on TSha512Context; only the Init length, 48,
  // 64, 28 or 32 bytes, tells them apart here.
  RegisterVelk("SHA-384", Run<TSha512Context>(kInitWithLength<48>));
  RegisterVelk("SHA-512", Run<TSha512Context>(kInitWithLength<64>));
  RegisterVelk("SHA-512/224", Run<TSha512Context>(kInitWithLength<28>));
  RegisterVelk("SHA-512/256", Run<TSha512Context>(kInitWithLength<32>));
  RegisterOpenSsl("MD4", "MD4");
  RegisterOpenSsl("MD5", "MD5");
  // OpenSSL's names differ from the display names: no hyphen in RIPEMD160 or SHA1, and a hyphen in
  // place of the slash for SHA-512/t.
  RegisterOpenSsl("RIPEMD-160", "RIPEMD160");
  RegisterOpenSsl("SHA-1", "SHA1");
  RegisterOpenSsl("SHA-224", "SHA224");
  RegisterOpenSsl("SHA-256", "SHA256");
  RegisterOpenSsl("SHA-384", "SHA384");
  RegisterOpenSsl("SHA-512", "SHA512");
  RegisterOpenSsl("SHA-512/224", "SHA512-224");
  RegisterOpenSsl("SHA-512/256", "SHA512-256");
  return true;
}();

}  // namespace
}  // namespace velk::bench

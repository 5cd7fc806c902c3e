// The BLAKE2 family, the library-backed digests and the content measures. References: OpenSSL
// for BLAKE2b-512 and BLAKE2s-256, the shared libxxhash for the xxHash family (built for the
// x86-64 baseline), and the one-shot compression calls that allocate their state on every call.
#include <lz4.h>
#include <xxhash.h>
#include <zstd.h>

#include <vector>

#include "bench_support.h"
#include "engine/libs/blake2.h"
#include "engine/libs/blake2_parallel.h"
#include "engine/libs/blake3_hasher.h"
#include "engine/libs/xxhash_glue.h"
#include "engine/measures/entropy.h"
#include "engine/measures/lz4_ratio.h"
#include "engine/measures/zstd_ratio.h"
#include "openssl_reference.h"

namespace velk::bench {
namespace {

// One context per benchmark, made once as a worker makes its own.
template <class Context>
Context& Shared() {
  // A function-local static, one per Context type, shared by every call of that benchmark, so each
  // runner must call Init before reusing it.
  static Context context;
  return context;
}

// Digest runners return only the first output byte; OutputBytes sizes the buffer that Final
// writes.
template <class Context, int OutputBytes>
uint64_t Run(const uint8_t* p, size_t n) {
  Context& ctx = Shared<Context>();
  ctx.Init();
  ctx.Update(p, n);
  uint8_t out[OutputBytes];
  ctx.Final(out);
  return out[0];
}

template <class Context, int OutputBytes>
uint64_t RunWithLength(const uint8_t* p, size_t n) {
  Context& ctx = Shared<Context>();
  // Init here takes the digest length in bytes, 64 for BLAKE2b-512 and 32 for BLAKE2s-256.
  ctx.Init(OutputBytes);
  ctx.Update(p, n);
  uint8_t out[OutputBytes];
  ctx.Final(out);
  return out[0];
}

template <class Context>
uint64_t Measure(const uint8_t* p, size_t n) {
  Context& ctx = Shared<Context>();
  ctx.Init();
  ctx.Update(p, n);
  // Percent is truncated to a whole number for the integer result.
  return uint64_t(ctx.Percent());
}

uint64_t MeasureEntropy(const uint8_t* p, size_t n) {
  TEntropyContext& ctx = Shared<TEntropyContext>();
  ctx.Init();
  ctx.Update(p, n);
  // Bits is scaled by a million before truncation so the fraction survives: 7.25 bits becomes
  // 7250000.
  return uint64_t(ctx.Bits() * 1e6);
}

uint64_t Lz4OneShot(const uint8_t* p, size_t n) {
  // The output buffer is sized once, from the compression bound of kBlockSize, so n must not
  // exceed kBlockSize.
  static std::vector<char> out(static_cast<size_t>(LZ4_compressBound(int(kBlockSize))));
  // The returned value is the compressed size; LZ4 gives 0 when compression fails.
  return uint64_t(LZ4_compress_default(reinterpret_cast<const char*>(p), out.data(), int(n), int(out.size())));
}

uint64_t ZstdOneShot(const uint8_t* p, size_t n) {
  static std::vector<char> out(ZSTD_compressBound(kBlockSize));
  // Compression level 3; the result is the compressed size or a zstd error code.
  return uint64_t(ZSTD_compress(out.data(), out.size(), p, n, 3));
}

const bool kRegistered = [] {
  RegisterVelk("BLAKE2b-512", RunWithLength<TBlake2bContext, 64>);
  RegisterVelk("BLAKE2bp", Run<TBlake2bpContext, 64>);
  RegisterVelk("BLAKE2s-256", RunWithLength<TBlake2sContext, 32>);
  RegisterVelk("BLAKE2sp", Run<TBlake2spContext, 32>);
  RegisterVelk("BLAKE3", Run<TBlake3Context, 32>);
  RegisterVelk("xxHash-32", Run<TXxh32Context, 4>);
  RegisterVelk("xxHash-64", Run<TXxh64Context, 8>);
  RegisterVelk("xxHash3-64", Run<TXxh3_64Context, 8>);
  RegisterVelk("xxHash3-128", Run<TXxh3_128Context, 16>);
  // Entropy reports Bits, not Percent, so it takes its own runner instead of Measure.
  RegisterVelk("Entropy", MeasureEntropy);
  RegisterVelk("LZ4", Measure<TLz4RatioContext>);
  RegisterVelk("Zstd", Measure<TZstdRatioContext>);

  RegisterOpenSsl("BLAKE2b-512", "BLAKE2B-512");
  RegisterOpenSsl("BLAKE2s-256", "BLAKE2S-256");
  RegisterReference("xxHash-32", "libxxhash", [](const uint8_t* p, size_t n) { return uint64_t(XXH32(p, n, 0)); });
  RegisterReference("xxHash-64", "libxxhash", [](const uint8_t* p, size_t n) { return uint64_t(XXH64(p, n, 0)); });
  RegisterReference("xxHash3-64", "libxxhash", [](const uint8_t* p, size_t n) { return uint64_t(XXH3_64bits(p, n)); });
  // Only the low 64 bits of the 128-bit hash fit the uint64_t result.
  RegisterReference("xxHash3-128", "libxxhash",
                    [](const uint8_t* p, size_t n) { return uint64_t(XXH3_128bits(p, n).low64); });
  RegisterReference("LZ4", "liblz4", Lz4OneShot);
  // Both one-shot references return a compressed size, not a percentage, so their values differ
  // from the Velk measures'.
  RegisterReference("Zstd", "libzstd-oneshot", ZstdOneShot);
  return true;
}();

}  // namespace
}  // namespace velk::bench

#include "md_digest_paths.h"

#include "engine/digests/md4.h"
#include "engine/digests/md5.h"
#include "engine/digests/ripemd160.h"
#include "engine/digests/sha1.h"
#include "engine/digests/sha256.h"
#include "engine/digests/sha512.h"

namespace velk::test {
namespace {

// One context per family, shared by its members and paths as a worker reuses its own, so a
// member that leaves state behind for the next Init shows up as a failure.
template <class Context>
Context& SharedContext() {
  static Context context;
  return context;
}

// init(context, compress) starts the member with the given path.
template <class Context, class InitFn>
void AddMember(std::vector<TDigestUnderTest>& out, const char* member, size_t outputBytes, InitFn init) {
  for (const auto& variant : Context::Variants()) {
    const auto compress = variant.Function;
    out.push_back({member, variant.Name, Context::BlockSize, outputBytes,
                   [init, compress] { init(SharedContext<Context>(), compress); },
                   [](const uint8_t* p, size_t n) { SharedContext<Context>().Update(p, n); },
                   [](uint8_t* o) { SharedContext<Context>().Final(o); }});
  }
}

template <int OutputBytes>
constexpr auto kInitWithLength = [](auto& context, auto compress) { context.Init(OutputBytes, compress); };
constexpr auto kInit = [](auto& context, auto compress) { context.Init({}, compress); };

}  // namespace

std::vector<TDigestUnderTest> AllMdDigestPaths() {
  std::vector<TDigestUnderTest> paths;
  AddMember<TMd4Context>(paths, "MD4", 16, kInit);
  AddMember<TMd5Context>(paths, "MD5", 16, kInit);
  AddMember<TRipemd160Context>(paths, "RIPEMD-160", 20, kInit);
  AddMember<TSha1Context>(paths, "SHA-1", 20, kInit);
  AddMember<TSha256Context>(paths, "SHA-224", 28, kInitWithLength<28>);
  AddMember<TSha256Context>(paths, "SHA-256", 32, kInitWithLength<32>);
  AddMember<TSha512Context>(paths, "SHA-384", 48, kInitWithLength<48>);
  AddMember<TSha512Context>(paths, "SHA-512", 64, kInitWithLength<64>);
  AddMember<TSha512Context>(paths, "SHA-512/224", 28, kInitWithLength<28>);
  AddMember<TSha512Context>(paths, "SHA-512/256", 32, kInitWithLength<32>);
  return paths;
}

}  // namespace velk::test

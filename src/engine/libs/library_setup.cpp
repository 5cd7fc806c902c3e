#include "engine/libs/library_setup.h"

#include <cstdint>

#include "engine/cpu_features.h"
#include "engine/libs/blake2.h"
#include "engine/libs/blake2_parallel.h"
#include "engine/libs/blake3_hasher.h"

namespace velk {
namespace {

// One short message through every call of the context, so each dispatching entry point of
// the library has made its choice.
template <class Context, class... TInit>
void HashOnce(TInit... init) {
  Context context;
  const uint8_t byte = 0;
  uint8_t out[64];
  context.Init(init...);
  context.Update(&byte, 1);
  context.Final(out);
}

bool PrepareOnce() {
  CpuFeatures();
  HashOnce<TBlake3Context>();
  HashOnce<TBlake2sContext>(32);
  HashOnce<TBlake2spContext>();  // blake2s_init_param
  return true;
}

}  // namespace

void PrepareLibrariesForThreads() { [[maybe_unused]] static const bool prepared = PrepareOnce(); }

}  // namespace velk

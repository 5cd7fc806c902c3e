#include "engine/measures/lz4_ratio.h"

#include <lz4.h>

#include <algorithm>

namespace velk {
namespace {

// What the LZ4 frame format adds: 15 bytes per file (magic number, descriptor, end mark, content
// checksum) and a 4-byte size before each block, which is stored raw when it would not shrink.
constexpr int64_t kFileOverhead = 15;
constexpr int64_t kBlockOverhead = 4;
constexpr int kAcceleration = 1;  // LZ4_compress_default's

static_assert(TLz4RatioContext::OutputCapacity == size_t(LZ4_COMPRESSBOUND(TLz4RatioContext::MaxBlockBytes)));

}  // namespace

TLz4RatioContext::TLz4RatioContext()
    : Output(std::make_unique_for_overwrite<uint8_t[]>(OutputCapacity)),
      State(std::make_unique_for_overwrite<uint64_t[]>((size_t(LZ4_sizeofState()) + 7) / 8)) {}

TLz4RatioContext::~TLz4RatioContext() = default;

void TLz4RatioContext::Init() {
  Total = kFileOverhead;
  LastSize = 0;
  InputBytes = 0;
}

void TLz4RatioContext::Update(const uint8_t* data, size_t n) {
  // With a state held here instead of one on the stack, this is LZ4_compress_default exactly:
  // the call starts from a fresh state every time.
  const int c = LZ4_compress_fast_extState(State.get(), reinterpret_cast<const char*>(data),
                                           reinterpret_cast<char*>(Output.get()), int(n), int(OutputCapacity),
                                           kAcceleration);
  LastSize = size_t(c);
  InputBytes += int64_t(n);
  Total += std::min<int64_t>(c, int64_t(n)) + kBlockOverhead;
}

double TLz4RatioContext::Percent() const {
  return double(Total) / double(std::max<int64_t>(InputBytes, 1)) * 100.0;
}

}  // namespace velk

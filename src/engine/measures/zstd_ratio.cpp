#include "engine/measures/zstd_ratio.h"

#include <zstd.h>

#include <algorithm>
#include <new>

namespace velk {
namespace {

constexpr int kLevel = 3;
// Each frame's content checksum, which ZSTD_compress leaves out.
constexpr int64_t kBlockOverhead = 4;
// An empty file counts as one empty frame with its checksum.
constexpr int64_t kEmptySize = 13;

static_assert(TZstdRatioContext::OutputCapacity == ZSTD_COMPRESSBOUND(TZstdRatioContext::MaxBlockBytes));

}  // namespace

void TZstdRatioContext::TCCtxFree::operator()(ZSTD_CCtx_s* cctx) const { ZSTD_freeCCtx(cctx); }

TZstdRatioContext::TZstdRatioContext()
    : Output(std::make_unique_for_overwrite<uint8_t[]>(OutputCapacity)), CCtx(ZSTD_createCCtx()) {
  if (!CCtx) throw std::bad_alloc();  // as the buffer's allocation would
}

TZstdRatioContext::~TZstdRatioContext() = default;

void TZstdRatioContext::Init() {
  Total = 0;
  LastSize = 0;
  InputBytes = 0;
}

void TZstdRatioContext::Update(const uint8_t* data, size_t n) {
  // The context is kept between calls only to keep its memory: ZSTD_compressCCtx starts every
  // frame from fresh parameters and state, so the bytes are ZSTD_compress's.
  size_t c = ZSTD_compressCCtx(CCtx.get(), Output.get(), OutputCapacity, data, n, kLevel);
  if (ZSTD_isError(c)) {
    LastSize = 0;
    c = n;
  } else {
    LastSize = c;
  }
  Total += int64_t(c) + kBlockOverhead;
  InputBytes += int64_t(n);
}

double TZstdRatioContext::Percent() const {
  const int64_t size = Total != 0 ? Total : kEmptySize;
  return double(size) / double(std::max<int64_t>(InputBytes, 1)) * 100.0;
}

}  // namespace velk

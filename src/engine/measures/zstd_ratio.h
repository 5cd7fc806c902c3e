#pragma once
// The Zstd ratio: the size a file takes when every read block is compressed on its own into a
// Zstandard frame at level 3, as a percentage of the file's size.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

struct ZSTD_CCtx_s;

namespace velk {

class TZstdRatioContext {
 public:
  static constexpr size_t MaxBlockBytes = 4194304;     // one read block
  static constexpr size_t OutputCapacity = 4210688;    // Zstandard's compress bound of MaxBlockBytes

  // Allocates the output buffer and the compression context, once per worker.
  TZstdRatioContext();
  ~TZstdRatioContext();
  TZstdRatioContext(const TZstdRatioContext&) = delete;
  TZstdRatioContext& operator=(const TZstdRatioContext&) = delete;

  void Init();
  // n is at most MaxBlockBytes.
  void Update(const uint8_t* data, size_t n);
  // The compressed size of the bytes absorbed since Init, as a percentage of their number.
  double Percent() const;

  // The frame the last Update wrote (empty when compression failed).
  std::span<const uint8_t> LastBlock() const { return {Output.get(), LastSize}; }

 private:
  struct TCCtxFree {
    void operator()(ZSTD_CCtx_s* cctx) const;
  };
  std::unique_ptr<uint8_t[]> Output;
  std::unique_ptr<ZSTD_CCtx_s, TCCtxFree> CCtx;
  size_t LastSize = 0;
  int64_t Total = 0;
  int64_t InputBytes = 0;
};

}  // namespace velk

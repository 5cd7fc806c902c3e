#pragma once
// The LZ4 ratio: the size a file takes when every read block is compressed on its own with LZ4
// block compression (acceleration 1), as a percentage of the file's size.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace velk {

class TLz4RatioContext {
 public:
  static constexpr size_t MaxBlockBytes = 4194304;     // one read block
  static constexpr size_t OutputCapacity = 4210768;    // LZ4's compress bound of MaxBlockBytes

  // Allocates the output buffer and the compression state, once per worker.
  TLz4RatioContext();
  ~TLz4RatioContext();
  TLz4RatioContext(const TLz4RatioContext&) = delete;
  TLz4RatioContext& operator=(const TLz4RatioContext&) = delete;

  void Init();
  // n is at most MaxBlockBytes.
  void Update(const uint8_t* data, size_t n);
  // The compressed size of the bytes absorbed since Init, as a percentage of their number.
  double Percent() const;

  // What the last Update's compression wrote (empty when it failed).
  std::span<const uint8_t> LastBlock() const { return {Output.get(), LastSize}; }

 private:
  std::unique_ptr<uint8_t[]> Output;
  std::unique_ptr<uint64_t[]> State;  // LZ4's stream state, reset by every compression call
  size_t LastSize = 0;
  int64_t Total = 0;
  int64_t InputBytes = 0;
};

}  // namespace velk

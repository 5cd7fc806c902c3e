#pragma once
// BLAKE2b (RFC 7693), keyless and unsalted, with the digest length and the tree-node fields of
// the parameter block (the BLAKE2 paper, 2.8) that BLAKE2bp needs. BLAKE2b-256 is the 32-byte
// BLAKE2b and not a shortened BLAKE2b-512. libb2 is the reference the tests compare against.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/kernel_variant.h"

namespace velk {

// The chaining value and byte counter of one node.
struct TBlake2bChain {
  std::array<uint64_t, 8> H;
  uint64_t Counter[2];  // bytes compressed so far, 128 bits, low word first
};

// Compresses `count` blocks, adding `blockBytes` to the counter before each; f0 and f1 are the
// finalisation flags (all ones or zero), set only for a node's last block.
using TBlake2bCompressFn = void (*)(TBlake2bChain& chain, const uint8_t* blocks, size_t count, uint64_t blockBytes,
                                    uint64_t f0, uint64_t f1);

// The parameter block's fields that VELK sets; key length, salt and personalisation are zero.
struct TBlake2bParams {
  int OutputBytes = 64;
  uint8_t Fanout = 1;
  uint8_t Depth = 1;
  uint64_t NodeOffset = 0;
  uint8_t NodeDepth = 0;
  uint8_t InnerLength = 0;
  bool LastNode = false;  // the node is the last of its level: f1 is set on its last block
};

// RFC 7693, 2.6: the initial value, SHA-512's.
alignas(64) inline constexpr uint64_t kBlake2bIV[8] = {
    0x6A09E667F3BCC908, 0xBB67AE8584CAA73B, 0x3C6EF372FE94F82B, 0xA54FF53A5F1D36F1,
    0x510E527FADE682D1, 0x9B05688C2B3E6C1F, 0x1F83D9ABFB41BD6B, 0x5BE0CD19137E2179};

// RFC 7693, 2.7: the message word order of each round; rounds 10 and 11 repeat rounds 0 and 1.
inline constexpr uint8_t kBlake2bSigma[12][16] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {14, 10, 4, 8, 9, 15, 13, 6, 1, 12, 0, 2, 11, 7, 5, 3},
    {11, 8, 12, 0, 5, 2, 15, 13, 10, 14, 3, 6, 7, 1, 9, 4}, {7, 9, 3, 1, 13, 12, 11, 14, 2, 6, 5, 10, 4, 0, 15, 8},
    {9, 0, 5, 7, 2, 4, 10, 15, 14, 1, 11, 12, 6, 8, 3, 13}, {2, 12, 6, 10, 0, 11, 8, 3, 4, 13, 7, 5, 15, 14, 1, 9},
    {12, 5, 1, 15, 14, 13, 4, 10, 0, 7, 6, 3, 9, 2, 8, 11}, {13, 11, 7, 14, 12, 1, 3, 9, 5, 0, 15, 4, 8, 6, 2, 10},
    {6, 15, 14, 9, 11, 3, 0, 8, 12, 2, 13, 7, 1, 4, 10, 5}, {10, 2, 8, 4, 7, 6, 1, 5, 15, 11, 9, 14, 3, 12, 13, 0},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {14, 10, 4, 8, 9, 15, 13, 6, 1, 12, 0, 2, 11, 7, 5, 3},
};

void Blake2bCompressPortable(TBlake2bChain& chain, const uint8_t* blocks, size_t count, uint64_t blockBytes,
                             uint64_t f0, uint64_t f1);
// One row of the state per 256-bit vector, the four G functions of a step side by side: with
// the AVX-512 rotates (blake2b_avx512.cpp) or with AVX2 shuffles and shifts (blake2b_avx2.cpp).
void Blake2bCompressAvx512(TBlake2bChain& chain, const uint8_t* blocks, size_t count, uint64_t blockBytes,
                           uint64_t f0, uint64_t f1);
void Blake2bCompressAvx2(TBlake2bChain& chain, const uint8_t* blocks, size_t count, uint64_t blockBytes,
                         uint64_t f0, uint64_t f1);

class TBlake2bContext {
 public:
  static constexpr int MaxOutputBytes = 64;
  static constexpr size_t BlockSize = 128;

  // Paths this processor can run, fastest first; the portable one is always last.
  static std::span<const TKernelVariant<TBlake2bCompressFn>> Variants();

  // outputBytes: 1 to 64 (VELK uses 20, 32, 48 and 64).
  void Init(int outputBytes);
  // Starts with a chosen compress path (tests and benchmarks run every variant).
  void Init(int outputBytes, TBlake2bCompressFn compress);
  // A tree node (BLAKE2bp's leaves and root) or a sequential hash with these parameters.
  void Init(const TBlake2bParams& params, TBlake2bCompressFn compress);
  void Update(const uint8_t* data, size_t n);
  // Writes the OutputBytes given to Init.
  void Final(uint8_t* out);
  int OutputBytes() const { return Length; }

 private:
  TBlake2bChain Chain;
  TBlake2bCompressFn Compress;
  size_t Fill;  // bytes in Buffer; a full block stays here until more input proves it is not the last
  int Length = MaxOutputBytes;
  bool LastNode;
  alignas(64) uint8_t Buffer[BlockSize];
};

}  // namespace velk

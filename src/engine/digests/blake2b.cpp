// BLAKE2b (RFC 7693): the context and the portable compression.
#include "engine/digests/blake2b.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/byte_order.h"

namespace velk {
namespace {

// RFC 7693, 3.1.
inline void G(uint64_t (&v)[16], int a, int b, int c, int d, uint64_t x, uint64_t y) {
  v[a] = v[a] + v[b] + x;
  v[d] = std::rotr(v[d] ^ v[a], 32);
  v[c] = v[c] + v[d];
  v[b] = std::rotr(v[b] ^ v[c], 24);
  v[a] = v[a] + v[b] + y;
  v[d] = std::rotr(v[d] ^ v[a], 16);
  v[c] = v[c] + v[d];
  v[b] = std::rotr(v[b] ^ v[c], 63);
}

// Compresses one 128-byte block into the chain with one round per row of kBlake2bSigma, reading
// the message as 16 little-endian words.
void CompressBlock(TBlake2bChain& chain, const uint8_t* p, uint64_t f0, uint64_t f1) {
  uint64_t m[16];
  for (int i = 0; i < 16; ++i) m[i] = LoadLE<uint64_t>(p + 8 * i);
  uint64_t v[16];
  for (int i = 0; i < 8; ++i) {
    v[i] = chain.H[i];
    v[i + 8] = kBlake2bIV[i];
  }
  // The counter already includes this block's bytes, because the caller adds them before calling.
  v[12] ^= chain.Counter[0];
  v[13] ^= chain.Counter[1];
  v[14] ^= f0;
  v[15] ^= f1;
#pragma GCC unroll 12
  for (const auto& s : kBlake2bSigma) {
    G(v, 0, 4, 8, 12, m[s[0]], m[s[1]]);
    G(v, 1, 5, 9, 13, m[s[2]], m[s[3]]);
    G(v, 2, 6, 10, 14, m[s[4]], m[s[5]]);
    G(v, 3, 7, 11, 15, m[s[6]], m[s[7]]);
    G(v, 0, 5, 10, 15, m[s[8]], m[s[9]]);
    G(v, 1, 6, 11, 12, m[s[10]], m[s[11]]);
    G(v, 2, 7, 8, 13, m[s[12]], m[s[13]]);
    G(v, 3, 4, 9, 14, m[s[14]], m[s[15]]);
  }
  // Feed-forward: both halves of the working vector fold back into the chain.
  for (int i = 0; i < 8; ++i) chain.H[i] ^= v[i] ^ v[i + 8];
}

// Fastest first; Init without a function takes the front supported entry.
constexpr TKernelVariant<TBlake2bCompressFn> kAll[] = {
    {"avx512", cfAVX512F | cfAVX512VL, Blake2bCompressAvx512},
    {"avx2", cfAVX2, Blake2bCompressAvx2},
    {"portable", 0, Blake2bCompressPortable},
};

}  // namespace

void Blake2bCompressPortable(TBlake2bChain& chain, const uint8_t* blocks, size_t count, uint64_t blockBytes,
                             uint64_t f0, uint64_t f1) {
  for (; count > 0; --count, blocks += TBlake2bContext::BlockSize) {
    chain.Counter[0] += blockBytes;
    // This is a 128-bit byte counter. The low word wrapped exactly when it ends up below
    // blockBytes: from 2^64-64, adding 128 gives 64, so the carry is 1.
    chain.Counter[1] += chain.Counter[0] < blockBytes;
    CompressBlock(chain, blocks, f0, f1);
  }
}

std::span<const TKernelVariant<TBlake2bCompressFn>> TBlake2bContext::Variants() {
  static const auto supported = SupportedVariants<TBlake2bCompressFn>(kAll);
  return supported;
}

void TBlake2bContext::Init(int outputBytes) { Init(outputBytes, Variants().front().Function); }

void TBlake2bContext::Init(int outputBytes, TBlake2bCompressFn compress) {
  TBlake2bParams params;
  params.OutputBytes = outputBytes;
  Init(params, compress);
}

void TBlake2bContext::Init(const TBlake2bParams& params, TBlake2bCompressFn compress) {
  // The parameter block's first three words; the rest (salt, personalisation) is zero.
  const uint64_t p0 = uint64_t(params.OutputBytes) | uint64_t(params.Fanout) << 16 | uint64_t(params.Depth) << 24;
  const uint64_t p2 = uint64_t(params.NodeDepth) | uint64_t(params.InnerLength) << 8;
  for (int i = 0; i < 8; ++i) Chain.H[i] = kBlake2bIV[i];
  Chain.H[0] ^= p0;
  Chain.H[1] ^= params.NodeOffset;
  Chain.H[2] ^= p2;
  Chain.Counter[0] = Chain.Counter[1] = 0;
  Compress = compress;
  Fill = 0;
  Length = params.OutputBytes;
  LastNode = params.LastNode;
}

void TBlake2bContext::Update(const uint8_t* data, size_t n) {
  // The last block is compressed by Final with the flags set, so a full buffer waits for more.
  if (n == 0) return;
  // Partial data is first topped up into the buffer. The buffer is compressed only once more bytes
  // follow, since Final must see the last block.
  if (Fill > 0 || n <= BlockSize) {
    const size_t take = std::min(n, BlockSize - Fill);
    std::memcpy(Buffer + Fill, data, take);
    Fill += take;
    data += take;
    n -= take;
    if (n == 0) return;
    Compress(Chain, Buffer, 1, BlockSize, 0, 0);
    Fill = 0;
  }
  // (n-1)/BlockSize always holds at least one byte back: n=256 compresses 1 block and buffers 128,
  // while n=257 compresses 2 and buffers 1.
  const size_t blocks = (n - 1) / BlockSize;
  Compress(Chain, data, blocks, BlockSize, 0, 0);
  data += blocks * BlockSize;
  n -= blocks * BlockSize;
  std::memcpy(Buffer, data, n);
  Fill = n;
}

void TBlake2bContext::Final(uint8_t* out) {
  // The padded block adds only Fill to the counter; f0 set marks the final block, and f1 marks the
  // last node.
  std::memset(Buffer + Fill, 0, BlockSize - Fill);
  Compress(Chain, Buffer, 1, Fill, ~uint64_t{0}, LastNode ? ~uint64_t{0} : 0);
  uint8_t full[64];
  for (int i = 0; i < 8; ++i) StoreLE<uint64_t>(full + 8 * i, Chain.H[i]);
  // Only the first Length bytes of the 64-byte little-endian state are written.
  std::memcpy(out, full, size_t(Length));
}

}  // namespace velk

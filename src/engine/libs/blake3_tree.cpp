#include "engine/libs/blake3_tree.h"

#include <bit>
#include <cstring>

// The library's internal header: the compression function, the flags and the IV, which its
// public API keeps to itself. Its functions are compiled into velk_blake3 with the rest.
extern "C" {
#include <blake3_impl.h>
}

namespace velk {
namespace {

TBlake3Cv CvFromWords(const uint32_t words[8]) {
  TBlake3Cv cv;
  for (size_t i = 0; i < 8; ++i) store32(&cv[4 * i], words[i]);
  return cv;
}

TBlake3Cv Parent(const TBlake3Cv& left, const TBlake3Cv& right, uint8_t flags) {
  uint8_t block[BLAKE3_BLOCK_LEN];
  std::memcpy(block, left.data(), 32);
  std::memcpy(block + 32, right.data(), 32);
  uint32_t cv[8];
  std::memcpy(cv, IV, sizeof cv);
  blake3_compress_in_place(cv, block, BLAKE3_BLOCK_LEN, 0, uint8_t(flags | PARENT));
  return CvFromWords(cv);
}

// One chunk of 1 to 1024 bytes, not the root.
TBlake3Cv ChunkCv(const uint8_t* data, size_t n, uint64_t chunk) {
  uint32_t cv[8];
  std::memcpy(cv, IV, sizeof cv);
  const size_t blocks = (n + BLAKE3_BLOCK_LEN - 1) / BLAKE3_BLOCK_LEN;
  for (size_t b = 0; b < blocks; ++b) {
    uint8_t block[BLAKE3_BLOCK_LEN] = {};
    const size_t length = std::min<size_t>(BLAKE3_BLOCK_LEN, n - b * BLAKE3_BLOCK_LEN);
    std::memcpy(block, data + b * BLAKE3_BLOCK_LEN, length);
    const uint8_t flags = uint8_t((b == 0 ? CHUNK_START : 0) | (b + 1 == blocks ? CHUNK_END : 0));
    blake3_compress_in_place(cv, block, uint8_t(length), chunk, flags);
  }
  return CvFromWords(cv);
}

// A whole subtree of `chunks` chunks (a power of two, at least two) aligned to its size. The
// library's hasher takes it with its widest SIMD path when it is fed the subtree in one call
// at the subtree's chunk counter: it then holds the subtree's two halves, unjoined, since it
// cannot know that no more input follows.
TBlake3Cv WholeSubtreeCv(const uint8_t* data, uint64_t chunks, uint64_t firstChunk) {
  blake3_hasher hasher;
  blake3_hasher_init(&hasher);
  hasher.chunk.chunk_counter = firstChunk;
  blake3_hasher_update(&hasher, data, size_t(chunks) * kBlake3ChunkBytes);
  TBlake3Cv left, right;
  std::memcpy(left.data(), hasher.cv_stack, 32);
  std::memcpy(right.data(), hasher.cv_stack + 32, 32);
  return Parent(left, right, 0);
}

}  // namespace

TBlake3PartHasher::TBlake3PartHasher(uint64_t firstChunk) : NextChunk(firstChunk) {}

void TBlake3PartHasher::Update(const uint8_t* data, size_t n) {
  while (n > 0) {
    if (n < kBlake3ChunkBytes) {
      Push(ChunkCv(data, n, NextChunk), 0);
      return;
    }
    // The largest subtree that starts here: a power of two that fits and divides the position,
    // as the one-thread hasher cuts its input.
    uint64_t chunks = std::bit_floor(uint64_t(n / kBlake3ChunkBytes));
    if (NextChunk != 0) chunks = std::min(chunks, NextChunk & -NextChunk);
    Push(chunks == 1 ? ChunkCv(data, kBlake3ChunkBytes, NextChunk) : WholeSubtreeCv(data, chunks, NextChunk), chunks);
    const size_t bytes = size_t(chunks) * kBlake3ChunkBytes;
    data += bytes;
    n -= bytes;
  }
}

void TBlake3PartHasher::Push(const TBlake3Cv& cv, uint64_t chunks) {
  // Two neighbours of one size are the halves of the subtree twice that size: join them now.
  // None of these joins is the root, as no part is.
  TNode node{cv, chunks};
  while (chunks != 0 && !Stack.empty() && Stack.back().Chunks == node.Chunks) {
    node = {Parent(Stack.back().Cv, node.Cv, 0), node.Chunks * 2};
    Stack.pop_back();
  }
  Stack.push_back(node);
  NextChunk += chunks == 0 ? 1 : chunks;
}

TBlake3Cv TBlake3PartHasher::Final() const {
  // What remains unjoined is the part's right edge: each subtree joins what follows it.
  TBlake3Cv cv = Stack.back().Cv;
  for (size_t i = Stack.size() - 1; i-- > 0;) cv = Parent(Stack[i].Cv, cv, 0);
  return cv;
}

namespace {

// The node over parts [first, first + count): its left child holds the largest power of two
// parts short of all of them, as the tree's left subtree holds the largest power of two chunks.
TBlake3Cv JoinParts(const std::vector<TBlake3Cv>& parts, size_t first, size_t count, uint8_t flags) {
  if (count == 1) return parts[first];
  const size_t left = std::bit_floor(count - 1);
  return Parent(JoinParts(parts, first, left, 0), JoinParts(parts, first + left, count - left, 0), flags);
}

}  // namespace

void Blake3RootOfParts(const std::vector<TBlake3Cv>& parts, uint8_t out[32]) {
  const TBlake3Cv root = JoinParts(parts, 0, parts.size(), ROOT);
  std::memcpy(out, root.data(), 32);
}

}  // namespace velk

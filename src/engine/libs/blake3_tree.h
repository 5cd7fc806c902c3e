#pragma once
// BLAKE3's tree, for hashing one input in parts on several threads. The input is cut into parts
// of one power-of-two number of chunks; each part is a subtree of the hash's tree, and so is the
// input's last part, however short. A thread hashes a part into its chaining value; the
// chaining values of all the parts then join through parent nodes up to the root, exactly as the
// one-thread hasher's stack would have joined them. Default hash mode only (no key).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velk {

constexpr size_t kBlake3ChunkBytes = 1024;

using TBlake3Cv = std::array<uint8_t, 32>;

// The chaining value of one part, fed in pieces. The part begins at chunk `firstChunk` of the
// input, a multiple of the part's chunk count.
class TBlake3PartHasher {
 public:
  explicit TBlake3PartHasher(uint64_t firstChunk);
  // The part's next bytes: whole chunks, but for the input's last bytes.
  void Update(const uint8_t* data, size_t n);
  // The part's chaining value; it is never the root, since an input of one part is hashed
  // by the one-thread hasher.
  TBlake3Cv Final() const;

 private:
  // A subtree's chaining value, and its chunk count; 0 for a last chunk shorter than a chunk.
  struct TNode {
    TBlake3Cv Cv;
    uint64_t Chunks;
  };
  void Push(const TBlake3Cv& cv, uint64_t chunks);

  uint64_t NextChunk;
  std::vector<TNode> Stack;  // subtrees not yet joined, largest first
};

// The 32-byte hash of an input from the chaining values of its parts, in order: at least two.
void Blake3RootOfParts(const std::vector<TBlake3Cv>& parts, uint8_t out[32]);

}  // namespace velk

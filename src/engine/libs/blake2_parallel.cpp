#include "engine/libs/blake2_parallel.h"

#include <algorithm>
#include <cstring>

#include "engine/byte_order.h"

// The return codes are not examined: with these parameters and non-null buffers libb2 cannot fail.

namespace velk {
namespace {

// Every node of the tree: fanout = the number of leaves, depth 2, unlimited leaf length, the
// leaves' full-length digests as the root's input; keyless, no salt, no personalisation.
template <class TParam>
TParam TreeNode(size_t leaves, int digestBytes, uint64_t offset, int nodeDepth) {
  TParam p;
  std::memset(&p, 0, sizeof p);
  p.digest_length = uint8_t(digestBytes);
  p.fanout = uint8_t(leaves);
  p.depth = 2;
  // Little-endian in the parameter block whatever its width (64 bits in BLAKE2b, 48 in BLAKE2s).
  uint8_t le[8];
  StoreLE<uint64_t>(le, offset);
  std::memcpy(&p.node_offset, le, sizeof p.node_offset);
  p.node_depth = uint8_t(nodeDepth);
  p.inner_length = uint8_t(digestBytes);
  return p;
}

void InitNode(blake2b_state& s, size_t leaves, uint64_t offset, int nodeDepth) {
  const blake2b_param p = TreeNode<blake2b_param>(leaves, BLAKE2B_OUTBYTES, offset, nodeDepth);
  blake2b_init_param(&s, &p);
}

void InitNode(blake2s_state& s, size_t leaves, uint64_t offset, int nodeDepth) {
  const blake2s_param p = TreeNode<blake2s_param>(leaves, BLAKE2S_OUTBYTES, offset, nodeDepth);
  blake2s_init_param(&s, &p);
}

void Absorb(blake2b_state& s, const uint8_t* data, size_t n) { blake2b_update(&s, data, n); }
void Absorb(blake2s_state& s, const uint8_t* data, size_t n) { blake2s_update(&s, data, n); }
void Finish(blake2b_state& s, uint8_t* out) { blake2b_final(&s, out, BLAKE2B_OUTBYTES); }
void Finish(blake2s_state& s, uint8_t* out) { blake2s_final(&s, out, BLAKE2S_OUTBYTES); }

}  // namespace

template <class Shape>
void TBlake2Tree<Shape>::Init() {
  for (size_t i = 0; i < Shape::Leaves; ++i) InitNode(Leaf[i], Shape::Leaves, i, 0);
  InitNode(Root, Shape::Leaves, 0, 1);
  // The last leaf and the root are the last nodes of their levels.
  Leaf[Shape::Leaves - 1].last_node = 1;
  Root.last_node = 1;
  PendingBytes = 0;
}

template <class Shape>
void TBlake2Tree<Shape>::AbsorbStripes(const uint8_t* data, size_t stripes) {
  for (size_t i = 0; i < Shape::Leaves; ++i) {
    const uint8_t* p = data + i * Shape::BlockBytes;
    for (size_t s = 0; s < stripes; ++s, p += StripeBytes) Absorb(Leaf[i], p, Shape::BlockBytes);
  }
}

template <class Shape>
void TBlake2Tree<Shape>::Update(const uint8_t* data, size_t n) {
  if (PendingBytes > 0) {
    const size_t take = std::min(n, StripeBytes - PendingBytes);
    std::memcpy(Pending + PendingBytes, data, take);
    PendingBytes += take;
    data += take;
    n -= take;
    if (PendingBytes < StripeBytes) return;
    AbsorbStripes(Pending, 1);
    PendingBytes = 0;
  }
  const size_t stripes = n / StripeBytes;
  AbsorbStripes(data, stripes);
  data += stripes * StripeBytes;
  n -= stripes * StripeBytes;
  std::memcpy(Pending, data, n);
  PendingBytes = n;
}

template <class Shape>
void TBlake2Tree<Shape>::Final(uint8_t* out) {
  // The unfinished stripe: each leaf takes what falls in its block, perhaps nothing.
  for (size_t i = 0; i < Shape::Leaves; ++i) {
    const size_t start = i * Shape::BlockBytes;
    if (PendingBytes > start) Absorb(Leaf[i], Pending + start, std::min(PendingBytes - start, Shape::BlockBytes));
  }
  for (size_t i = 0; i < Shape::Leaves; ++i) {
    uint8_t digest[OutputBytes];
    Finish(Leaf[i], digest);
    Absorb(Root, digest, sizeof digest);
  }
  Finish(Root, out);
}

template class TBlake2Tree<TBlake2bpShape>;
template class TBlake2Tree<TBlake2spShape>;

}  // namespace velk

/*
 * Builds BLAKE2bp and BLAKE2sp as two-level trees: each leaf hashes every Leaves-th block of the
 * message, and a root hashes the leaves' digests. TBlake2Tree buffers input into whole stripes,
 * one block per leaf, and hands each stripe to every leaf in turn. At Final each leaf takes its
 * share of the unfinished stripe before the root joins their digests. Overloads of the node
 * helpers let one template drive either VELK's BLAKE2b context or libb2's blake2s_state.
 */
#include "engine/libs/blake2_parallel.h"

#include <algorithm>
#include <cstring>

#include "engine/byte_order.h"

// libb2's return codes are not examined: with these parameters and non-null buffers it cannot fail.

namespace velk {
namespace {

// Every node of the tree: fanout = the number of leaves, depth 2, unlimited leaf length, the
// leaves' full-length digests as the root's input; keyless, no salt, no personalisation. The last
// leaf and the root are the last nodes of their levels.
void InitNode(TBlake2bContext& s, size_t leaves, uint64_t offset, int nodeDepth, bool lastNode) {
  TBlake2bParams p;
  p.OutputBytes = TBlake2bContext::MaxOutputBytes;
  p.Fanout = uint8_t(leaves);
  p.Depth = 2;
  p.NodeOffset = offset;
  p.NodeDepth = uint8_t(nodeDepth);
  p.InnerLength = uint8_t(TBlake2bContext::MaxOutputBytes);
  p.LastNode = lastNode;
  // Takes the first variant this processor supports, which is the fastest in the family's list.
  s.Init(p, TBlake2bContext::Variants().front().Function);
}

void InitNode(blake2s_state& s, size_t leaves, uint64_t offset, int nodeDepth, bool lastNode) {
  blake2s_param p;
  // Zeroing leaves every field not set below at zero, which means no key, no salt, no
  // personalisation and unlimited leaf length.
  std::memset(&p, 0, sizeof p);
  p.digest_length = BLAKE2S_OUTBYTES;
  p.fanout = uint8_t(leaves);
  p.depth = 2;
  // Little-endian in the parameter block, 48 bits wide.
  uint8_t le[8];
  StoreLE<uint64_t>(le, offset);
  // Copies only the field's width of the little-endian bytes, so the block holds the same bytes
  // whatever the host's byte order.
  std::memcpy(&p.node_offset, le, sizeof p.node_offset);
  p.node_depth = uint8_t(nodeDepth);
  p.inner_length = BLAKE2S_OUTBYTES;
  blake2s_init_param(&s, &p);
  // last_node belongs to the state rather than the parameter block, so it can only be set once
  // init has run.
  s.last_node = lastNode ? 1 : 0;
}

void Absorb(TBlake2bContext& s, const uint8_t* data, size_t n) { s.Update(data, n); }
void Absorb(blake2s_state& s, const uint8_t* data, size_t n) { blake2s_update(&s, data, n); }
void Finish(TBlake2bContext& s, uint8_t* out) { s.Final(out); }
void Finish(blake2s_state& s, uint8_t* out) { blake2s_final(&s, out, BLAKE2S_OUTBYTES); }

}  // namespace

template <class Shape>
void TBlake2TreeLeaf<Shape>::Init(size_t index) {
  Index = index;
  InitNode(State, Shape::Leaves, index, 0, index == Shape::Leaves - 1);
}

template <class Shape>
void TBlake2TreeLeaf<Shape>::AbsorbStripes(const uint8_t* data, size_t stripes) {
  // Leaf i starts at block i of the first stripe and steps a whole stripe each time. With 4 leaves
  // of 128-byte blocks, leaf 2 reads at bytes 256, 768, 1280 and so on.
  const uint8_t* p = data + Index * Shape::BlockBytes;
  for (size_t s = 0; s < stripes; ++s, p += StripeBytes) Absorb(State, p, Shape::BlockBytes);
}

template <class Shape>
void TBlake2TreeLeaf<Shape>::Final(const uint8_t* tail, size_t n, uint8_t out[Shape::OutputBytes]) {
  const size_t start = Index * Shape::BlockBytes;
  // The tail is shorter than a stripe. With BLAKE2sp and 100 tail bytes, leaf 1 starts at 64 and
  // takes bytes 64 to 99, while leaf 2 starts at 128 and takes nothing.
  if (n > start) Absorb(State, tail + start, std::min(n - start, Shape::BlockBytes));
  Finish(State, out);
}

template <class Shape>
void Blake2TreeRoot(const uint8_t (*leafDigests)[Shape::OutputBytes], uint8_t* out) {
  alignas(64) typename Shape::TState root;
  // Offset 0 and node depth 1 mark the root, which is alone on its level and so is also its last
  // node.
  InitNode(root, Shape::Leaves, 0, 1, true);
  for (size_t i = 0; i < Shape::Leaves; ++i) Absorb(root, leafDigests[i], Shape::OutputBytes);
  Finish(root, out);
}

template <class Shape>
void TBlake2Tree<Shape>::Init() {
  for (size_t i = 0; i < Shape::Leaves; ++i) Leaf[i].Init(i);
  PendingBytes = 0;
}

template <class Shape>
void TBlake2Tree<Shape>::AbsorbStripes(const uint8_t* data, size_t stripes) {
  for (TBlake2TreeLeaf<Shape>& leaf : Leaf) leaf.AbsorbStripes(data, stripes);
}

template <class Shape>
void TBlake2Tree<Shape>::Update(const uint8_t* data, size_t n) {
  if (PendingBytes > 0) {
    // Tops up the held stripe first. If the input runs out before the stripe is full, nothing is
    // absorbed yet.
    const size_t take = std::min(n, StripeBytes - PendingBytes);
    std::memcpy(Pending + PendingBytes, data, take);
    PendingBytes += take;
    data += take;
    n -= take;
    if (PendingBytes < StripeBytes) return;
    AbsorbStripes(Pending, 1);
    PendingBytes = 0;
  }
  // Whole stripes are absorbed straight from the caller's buffer. The remainder, under one stripe,
  // is copied to Pending for the next call or for Final.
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
  uint8_t digests[Shape::Leaves][OutputBytes];
  for (size_t i = 0; i < Shape::Leaves; ++i) Leaf[i].Final(Pending, PendingBytes, digests[i]);
  Blake2TreeRoot<Shape>(digests, out);
}

// Explicit instantiations for both shapes, matching the extern declarations in the header that
// other files link against.
template class TBlake2TreeLeaf<TBlake2bpShape>;
template class TBlake2TreeLeaf<TBlake2spShape>;
template void Blake2TreeRoot<TBlake2bpShape>(const uint8_t (*)[TBlake2bpShape::OutputBytes], uint8_t*);
template void Blake2TreeRoot<TBlake2spShape>(const uint8_t (*)[TBlake2spShape::OutputBytes], uint8_t*);
template class TBlake2Tree<TBlake2bpShape>;
template class TBlake2Tree<TBlake2spShape>;

}  // namespace velk

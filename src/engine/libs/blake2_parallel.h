#pragma once
// BLAKE2bp and BLAKE2sp, the 4-way and 8-way tree modes of the BLAKE2 paper at their full lengths
// (64 and 32 bytes), built from VELK's BLAKE2b and libb2's BLAKE2s with the tree parameters: the
// same bytes as libb2's blake2bp and blake2sp.
//
// Those two calls are not used because Debian builds them with OpenMP, one thread per leaf, and a
// leaf whose thread is not granted (OMP_THREAD_LIMIT, or OMP_DYNAMIC on a busy machine) is
// silently left out of the digest; they would also start 4 or 8 threads inside every worker.
// Here the leaves are hashed one after the other on the worker's own thread.

#include <blake2.h>

#include <cstddef>
#include <cstdint>

#include "engine/digests/blake2b.h"

namespace velk {

struct TBlake2bpShape {
  using TState = TBlake2bContext;
  static constexpr size_t Leaves = 4;
  static constexpr size_t BlockBytes = TBlake2bContext::BlockSize;
  static constexpr int OutputBytes = TBlake2bContext::MaxOutputBytes;
};

struct TBlake2spShape {
  using TState = blake2s_state;
  static constexpr size_t Leaves = 8;
  static constexpr size_t BlockBytes = BLAKE2S_BLOCKBYTES;
  static constexpr int OutputBytes = BLAKE2S_OUTBYTES;
};

// One leaf of the tree, on its own: threads that share one message hash its leaves side by side.
// A stripe is one block for each leaf; leaf i takes block i of every stripe.
template <class Shape>
class TBlake2TreeLeaf {
 public:
  static constexpr size_t StripeBytes = Shape::Leaves * Shape::BlockBytes;

  void Init(size_t index);
  // The leaf's blocks of `stripes` whole stripes of the message, from `data`.
  void AbsorbStripes(const uint8_t* data, size_t stripes);
  // What follows the message's last whole stripe (`n` bytes, less than a stripe; the leaf's part
  // of it may be nothing), then the leaf's digest.
  void Final(const uint8_t* tail, size_t n, uint8_t out[Shape::OutputBytes]);

 private:
  alignas(64) typename Shape::TState State;
  size_t Index = 0;
};

// The tree's digest from its leaves' digests, `Leaves` of them in order.
template <class Shape>
void Blake2TreeRoot(const uint8_t (*leafDigests)[Shape::OutputBytes], uint8_t* out);

template <class Shape>
class TBlake2Tree {
 public:
  static constexpr int OutputBytes = Shape::OutputBytes;

  void Init();
  void Update(const uint8_t* data, size_t n);
  void Final(uint8_t* out);

 private:
  static constexpr size_t StripeBytes = TBlake2TreeLeaf<Shape>::StripeBytes;

  void AbsorbStripes(const uint8_t* data, size_t stripes);

  TBlake2TreeLeaf<Shape> Leaf[Shape::Leaves];
  uint8_t Pending[StripeBytes];  // the start of a stripe not yet complete
  size_t PendingBytes = 0;
};

using TBlake2bpContext = TBlake2Tree<TBlake2bpShape>;
using TBlake2spContext = TBlake2Tree<TBlake2spShape>;

extern template class TBlake2TreeLeaf<TBlake2bpShape>;
extern template class TBlake2TreeLeaf<TBlake2spShape>;
extern template class TBlake2Tree<TBlake2bpShape>;
extern template class TBlake2Tree<TBlake2spShape>;
extern template void Blake2TreeRoot<TBlake2bpShape>(const uint8_t (*)[TBlake2bpShape::OutputBytes], uint8_t*);
extern template void Blake2TreeRoot<TBlake2spShape>(const uint8_t (*)[TBlake2spShape::OutputBytes], uint8_t*);

}  // namespace velk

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

template <class Shape>
class TBlake2Tree {
 public:
  static constexpr int OutputBytes = Shape::OutputBytes;

  void Init();
  void Update(const uint8_t* data, size_t n);
  void Final(uint8_t* out);

 private:
  static constexpr size_t StripeBytes = Shape::Leaves * Shape::BlockBytes;

  // Leaf i takes blocks i, i + Leaves, i + 2 * Leaves, ... of the message.
  void AbsorbStripes(const uint8_t* data, size_t stripes);

  alignas(64) typename Shape::TState Leaf[Shape::Leaves];
  alignas(64) typename Shape::TState Root;
  uint8_t Pending[StripeBytes];  // the start of a stripe not yet complete
  size_t PendingBytes = 0;
};

using TBlake2bpContext = TBlake2Tree<TBlake2bpShape>;
using TBlake2spContext = TBlake2Tree<TBlake2spShape>;

extern template class TBlake2Tree<TBlake2bpShape>;
extern template class TBlake2Tree<TBlake2spShape>;

}  // namespace velk

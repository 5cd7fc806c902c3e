#pragma once
// How much each read of one file asks for. The first read asks for a piece; while reads are
// quick the rest come in whole blocks, and once one read was slow the rest of the file comes
// in pieces, so a stop is seen after a piece, not after a block that takes seconds from a slow
// disk or pipe.

#include <chrono>
#include <cstddef>

namespace velk {

constexpr size_t kSlowReadPiece = size_t(256) << 10;
// Far longer than a block takes from any disk that is not failing or throttled.
constexpr std::chrono::milliseconds kSlowRead{100};

class TReadPace {
 public:
  explicit TReadPace(size_t block) : Block(block) {}
  size_t Size() const { return Current; }
  // The last read took `took`.
  void Took(std::chrono::nanoseconds took) {
    Slow = Slow || took > kSlowRead;
    Current = Slow ? kSlowReadPiece : Block;
  }

 private:
  const size_t Block;
  size_t Current = kSlowReadPiece;
  bool Slow = false;
};

}  // namespace velk

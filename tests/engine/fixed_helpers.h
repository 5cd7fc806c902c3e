#pragma once
// A stand-in for the row feed in the tests of shared hashing.

#include <atomic>
#include <functional>

#include "engine/shared_hashing.h"

namespace velk::test {

// Lends a fixed number of threads, and sees each one given back.
class TFixedHelpers : public THelperThreads {
 public:
  explicit TFixedHelpers(int threads) : Left(threads) {}
  bool Borrow() override {
    if (OnBorrow) OnBorrow();
    if (Left.load() == 0) return false;
    --Left;
    ++Borrowed;
    return true;
  }
  bool Recalled() override { return RecallAfter >= 0 && Asked.fetch_add(1) >= RecallAfter; }
  void GiveBack() override { ++Returned; }

  std::atomic<int> Left, Borrowed{0}, Returned{0}, Asked{0};
  int RecallAfter = -1;  // the questions answered before helpers are recalled; -1 never
  std::function<void()> OnBorrow;
};

}  // namespace velk::test

#pragma once
// Threads a worker may borrow to help with one large file: the share of the run's threads that
// no worker uses while it sleeps waiting for rows, has ended, or was never started.

namespace velk {

class THelperThreads {
 public:
  virtual ~THelperThreads() = default;
  // Takes one spare thread for a helper; false when none is spare now.
  virtual bool Borrow() = 0;
  // Asked by a helper before each part it takes: a worker woke to a new row and wants its
  // thread back. The helper then ends and gives its thread back.
  virtual bool Recalled() = 0;
  virtual void GiveBack() = 0;
};

}  // namespace velk

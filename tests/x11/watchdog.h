#pragma once
// A call that must return: the whole test program ends with a message when it has not returned
// within a minute, instead of hanging the suite. The call runs on the calling thread, so that
// it can serve that thread's events.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace velk::test {

class TWatchdog {
 public:
  TWatchdog()
      : Watch([this] {
          std::unique_lock lock(Lock);
          if (!Done.wait_for(lock, std::chrono::minutes(1), [this] { return Returned; })) {
            fputs("a call that must return has not returned within a minute\n", stderr);
            std::_Exit(1);
          }
        }) {}
  ~TWatchdog() {
    {
      const std::lock_guard lock(Lock);
      Returned = true;
    }
    Done.notify_one();
    Watch.join();
  }

 private:
  std::mutex Lock;
  std::condition_variable Done;
  bool Returned = false;
  std::thread Watch;
};

template <typename Fn>
auto UnderWatchdog(Fn&& fn) {
  const TWatchdog watchdog;
  return fn();
}

}  // namespace velk::test

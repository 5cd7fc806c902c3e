#pragma once
// A thread starter that refuses the starts a test names, as the system refuses threads past
// its limit on processes (EAGAIN) or when memory is short. The threads it does start are real.

#include <functional>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "engine/thread_start.h"

namespace velk::test {

enum class TRefusal { Thread, Memory };

struct TStarts {
  std::mutex Lock;
  int Asked = 0;  // starts asked for, the refused ones included
  int Refused = 0;
};

// Refuses each start whose number (from 0, in the order they are asked for) `refuse` names,
// with the error `refusal` stands for. `starts` counts them and must outlive the threads' start.
inline TThreadStarter RefusingStarter(std::function<bool(int)> refuse, TStarts& starts,
                                      TRefusal refusal = TRefusal::Thread) {
  return [refuse = std::move(refuse), &starts, refusal](std::function<void()> body) {
    {
      const std::lock_guard<std::mutex> lock(starts.Lock);
      if (refuse(starts.Asked++)) {
        ++starts.Refused;
        if (refusal == TRefusal::Memory) throw std::bad_alloc();
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      }
    }
    return std::thread(std::move(body));
  };
}

// Starts the first `allowed` threads and refuses every one after.
inline TThreadStarter StarterAllowing(int allowed, TStarts& starts, TRefusal refusal = TRefusal::Thread) {
  return RefusingStarter([allowed](int start) { return start >= allowed; }, starts, refusal);
}

}  // namespace velk::test

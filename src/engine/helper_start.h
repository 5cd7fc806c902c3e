#pragma once
// Starting the thread of a helper already borrowed, where the system may refuse one.

#include <thread>
#include <utility>
#include <vector>

#include "engine/helper_threads.h"
#include "engine/thread_start.h"

namespace velk {

// Starts `run(args...)` on a new thread in `threads` for a helper borrowed from `helpers`. False
// when the system starts no thread (a limit on processes, or on memory for its stack): the
// thread is given back, and the caller goes on with those that started.
template <class F, class... Args>
bool StartHelper(std::vector<std::thread>& threads, THelperThreads& helpers, F&& run, Args&&... args) {
  if (ThreadStarted([&] { threads.emplace_back(std::forward<F>(run), std::forward<Args>(args)...); })) return true;
  helpers.GiveBack();
  return false;
}

}  // namespace velk

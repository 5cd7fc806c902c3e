#pragma once
// Starting a thread where the system may refuse one: a limit on processes (ulimit -u, a
// container's pids.max), or no memory for its stack or for what the thread is given to work in.

#include <functional>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

namespace velk {

// Starts a thread that runs its argument, or throws as std::thread does when the system
// refuses one. A run starts its workers, read-ahead threads and walk with one, so a test can
// make it refuse some or all of them.
using TThreadStarter = std::function<std::thread(std::function<void()>)>;

// The system's own starter: a plain std::thread.
inline std::thread StartSystemThread(std::function<void()> body) { return std::thread(std::move(body)); }

// Runs `start`, which makes one thread and what it needs; false when the system refused the
// thread (std::system_error) or its memory (std::bad_alloc). The caller then gives back what it
// counted for that thread and goes on with the threads that did start.
template <class Start>
bool ThreadStarted(Start&& start) {
  try {
    std::forward<Start>(start)();
    return true;
  } catch (const std::system_error&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace velk

#pragma once
// A call that must return: run on a thread of its own, and the whole test program ends with a
// message when it has not returned within a minute, instead of hanging the suite.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

namespace velk::test {

template <typename Fn>
auto UnderWatchdog(Fn&& fn) {
  auto call = std::async(std::launch::async, std::forward<Fn>(fn));
  if (call.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
    fputs("a call that must return has not returned within a minute\n", stderr);
    std::_Exit(1);
  }
  return call.get();
}

}  // namespace velk::test

#pragma once
// A program the test starts and ends. It is started from a short-lived thread of its own: the
// thread sanitizer no longer sees the locks of a thread that has started a child (which shares
// that thread's memory until it runs the program), and the calling thread goes on locking.

#include <string>
#include <sys/types.h>
#include <vector>

namespace velk::test {

class TChildProcess {
 public:
  // `arguments` with the program first, looked up on PATH; `extraEnvironment` ("NAME=value")
  // on top of this process's. Output goes nowhere; `keptFd` stays open in the child.
  TChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment = {},
                int keptFd = -1);
  // Ends the program (SIGTERM) and waits for it.
  ~TChildProcess();
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;

  bool Started() const { return Pid > 0; }

 private:
  pid_t Pid = -1;
};

}  // namespace velk::test

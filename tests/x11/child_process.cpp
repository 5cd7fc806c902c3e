#include "x11/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace velk::test {

TChildProcess::TChildProcess(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& extraEnvironment, int keptFd) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : extraEnvironment) envp.push_back(const_cast<char*>(e.c_str()));
  for (char** e = environ; *e; ++e) {
    const char* equals = strchr(*e, '=');
    const size_t name = equals ? size_t(equals - *e) + 1 : strlen(*e);
    bool replaced = false;
    for (const std::string& extra : extraEnvironment) replaced |= extra.compare(0, name, *e, name) == 0;
    if (!replaced) envp.push_back(*e);
  }
  envp.push_back(nullptr);
  std::thread([&] {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A copy of `keptFd` without close-on-exec, under the same number in the child.
    if (keptFd >= 0) posix_spawn_file_actions_adddup2(&actions, keptFd, keptFd);
    if (posix_spawnp(&Pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }).join();
}

TChildProcess::~TChildProcess() {
  if (Pid <= 0) return;
  kill(Pid, SIGTERM);
  waitpid(Pid, nullptr, 0);
}

}  // namespace velk::test

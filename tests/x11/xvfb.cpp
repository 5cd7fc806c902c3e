#include "x11/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace velk::test {

TXvfb::TXvfb() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  // The server writes its display number into the pipe once it accepts connections.
  const int written = fcntl(fds[1], F_DUPFD, 10);  // a copy without close-on-exec
  const std::string fd = std::to_string(written);
  // -noreset: the server would otherwise start afresh whenever its last client goes, which
  // between two owners of one test drops the second's selection.
  const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (written < 0 || posix_spawnp(&Pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) Pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  if (written >= 0) close(written);
  close(fds[1]);
  QByteArray number;
  pollfd p = {fds[0], POLLIN, 0};
  while (Pid > 0 && !number.endsWith('\n') && poll(&p, 1, 20000) == 1) {
    char c;
    if (read(fds[0], &c, 1) != 1) break;
    number += c;
  }
  close(fds[0]);
  if (number.endsWith('\n')) Name = ':' + number.trimmed();
}

TXvfb::~TXvfb() {
  if (Pid <= 0) return;
  kill(Pid, SIGTERM);
  waitpid(Pid, nullptr, 0);
}

}  // namespace velk::test

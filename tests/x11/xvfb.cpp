#include "x11/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace velk::test {

TXvfb::TXvfb() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  // The server writes its display number into the pipe once it accepts connections.
  // -noreset: it would otherwise start afresh whenever its last client goes, which between two
  // owners of one test drops the second's selection.
  Server = std::make_unique<TChildProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x800x24",
                               "-nolisten", "tcp", "-noreset"},
      std::vector<std::string>{}, fds[1]);
  close(fds[1]);
  QByteArray number;
  pollfd p = {fds[0], POLLIN, 0};
  while (Server->Started() && !number.endsWith('\n') && poll(&p, 1, 20000) == 1) {
    char c;
    if (read(fds[0], &c, 1) != 1) break;
    number += c;
  }
  close(fds[0]);
  if (number.endsWith('\n')) Name = ':' + number.trimmed();
}

}  // namespace velk::test

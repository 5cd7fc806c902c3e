#pragma once
// An Xvfb server of the caller's own, on a display number the server picks itself, so that
// tests running side by side never meet.

#include <QByteArray>
#include <sys/types.h>

namespace velk::test {

class TXvfb {
 public:
  TXvfb();
  ~TXvfb();
  TXvfb(const TXvfb&) = delete;
  TXvfb& operator=(const TXvfb&) = delete;

  // ":N", or empty when no server could be started (Xvfb missing, or silent for 20 s).
  const QByteArray& Display() const { return Name; }

 private:
  pid_t Pid = -1;
  QByteArray Name;
};

}  // namespace velk::test

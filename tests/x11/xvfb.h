#pragma once
// An Xvfb server of the caller's own, on a display number the server picks itself, so that
// tests running side by side never meet.

#include <QByteArray>
#include <memory>

#include "x11/child_process.h"

namespace velk::test {

class TXvfb {
 public:
  TXvfb();

  // ":N", or empty when no server could be started (Xvfb missing, or silent for 20 s).
  const QByteArray& Display() const { return Name; }

 private:
  std::unique_ptr<TChildProcess> Server;
  QByteArray Name;
};

}  // namespace velk::test

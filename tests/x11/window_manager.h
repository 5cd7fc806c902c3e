#pragma once
// openbox on a test's own X server, for the tests of what a window manager changes: the frame
// it puts around a window, and where it lets the window go.

#include <QByteArray>
#include <memory>

#include "x11/child_process.h"

namespace velk::test {

class TWindowManager {
 public:
  explicit TWindowManager(const QByteArray& display);

  // Whether openbox runs and manages the display's windows (it is missing, or did not announce
  // itself within 20 s, when not).
  bool Running() const { return Managing; }

 private:
  std::unique_ptr<TChildProcess> Manager;
  bool Managing = false;
};

}  // namespace velk::test

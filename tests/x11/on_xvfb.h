#pragma once
// Tests of one test binary that share the Xvfb it starts at its first test, and are skipped
// where no server could be started.

#include <gtest/gtest.h>

#include "x11/xvfb.h"

namespace velk::test {

class TOnXvfb : public ::testing::Test {
 protected:
  static const QByteArray& Display() {
    static const TXvfb server;
    return server.Display();
  }
  void SetUp() override {
    if (Display().isEmpty()) GTEST_SKIP() << "no Xvfb could be started";
  }
};

}  // namespace velk::test

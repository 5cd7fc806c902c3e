// The window on a real X server of the test's own, with a program holding the clipboard and
// the primary selection that never answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWindow>

#include "window_support.h"
#include "x11/selection_owner.h"
#include "x11/watchdog.h"
#include "x11/xvfb.h"

namespace velk {
namespace {

QByteArray& Display() {
  static QByteArray display;
  return display;
}

void ServeEventsUntil(const std::function<bool()>& done) {
  test::UnderWatchdog([&] {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  });
}

TEST(WindowOnX11, TheWindowNeverAsksASilentOwnerItself) {
  if (Display().isEmpty()) GTEST_SKIP() << "no Xvfb could be started";
  test::TSelectionOwner silent(Display(), {"CLIPBOARD", "PRIMARY"});
  ASSERT_TRUE(silent.Holds());
  // Shown with the owner present, then told of a change of each selection.
  test::TTestWindow w = test::MakeWindow();
  ServeEventsUntil([&] { return w.Window->windowHandle() && w.Window->windowHandle()->isExposed(); });
  ServeEventsUntil([&] { return !silent.Askers().isEmpty(); });  // the start-up read
  const qsizetype askedAtStart = silent.Askers().size();
  silent.TakeAgain();
  ServeEventsUntil([&] { return silent.Askers().size() > askedAtStart; });

  // The questions came from another client than the window's own connection, whose thread
  // would have waited for the answers.
  const uint32_t window = silent.ClientOf(uint32_t(w.Window->winId()));
  for (const uint32_t asker : silent.Askers()) EXPECT_NE(asker, window);
}

}  // namespace
}  // namespace velk

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const velk::test::TXvfb server;
  if (!server.Display().isEmpty()) {
    velk::Display() = server.Display();
    qputenv("DISPLAY", server.Display());
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

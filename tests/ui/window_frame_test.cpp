// The window under a window manager (openbox on an X server of the test's own): the frame the
// manager puts around it is on the screen however the stored position and size lie.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>

#include "core/settings_record.h"
#include "support/temp_files.h"
#include "window_support.h"
#include "x11/window_manager.h"
#include "x11/xvfb.h"

namespace velk {
namespace {

bool& Managed() {
  static bool managed = false;
  return managed;
}

// Serves the window's events until `done`, at most 10 s: the window manager answers each
// request on its own time. Whether `done` came.
bool ServeEventsUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  return done();
}

QString Rect(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// A window stored on a monitor that is gone, or larger than the screen, comes back with all of
// its frame, title bar included, on the screen once the manager has framed it.
TEST(WindowFrame, TheTitleBarOfARestoredWindowIsOnTheScreen) {
  if (!Managed()) GTEST_SKIP() << "no X server with openbox could be started";
  TSettingsRecord defaults;
  {
    test::TTestWindow w = test::MakeWindow();
    defaults = TfrmMainProbe(*w.Window).Settings();
  }
  const struct {
    const char* why;
    int32_t left, top, width, height;
  } cases[] = {
      {"above the screen", 200, -600, 700, 400},
      {"at the top edge", 100, 0, 700, 400},
      {"right of and below the screen", 3000, 2000, 600, 300},
      {"larger than the screen", 0, 0, 3000, 2000},
  };
  const test::TTempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const QString path = folder.Write(QString::fromLatin1(c.why),
                                      test::SettingsWithFrame(defaults, QRect(c.left, c.top, c.width, c.height)));
    test::TTestWindow w = test::MakeWindow({u"/cfg"_qs, path});
    TfrmMain& window = *w.Window;
    const QRect available = window.screen()->availableGeometry();
    // The manager has framed the window when the frame reaches above the client area.
    const auto framed = [&] { return window.frameGeometry().top() < window.geometry().top(); };
    ASSERT_TRUE(ServeEventsUntil(framed)) << Rect(window.frameGeometry()).toStdString() << " client "
                                          << Rect(window.geometry()).toStdString();
    EXPECT_TRUE(ServeEventsUntil([&] { return framed() && available.contains(window.frameGeometry()); }))
        << Rect(window.frameGeometry()).toStdString() << " on " << Rect(available).toStdString();
  }
}

}  // namespace
}  // namespace velk

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const velk::test::TXvfb server;
  const velk::test::TWindowManager manager(server.Display());
  if (manager.Running()) {
    velk::Managed() = true;
    qputenv("DISPLAY", server.Display());
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

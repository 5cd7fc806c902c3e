// The window on a real X server of the test's own, with a program holding the clipboard and
// the primary selection that never answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStatusBar>
#include <QTreeView>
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

// A digest copied in another program before its file was added is found once the file is in,
// and found again when it is copied again.
TEST(WindowOnX11, ACopiedDigestIsFoundWhenItsFileComesAndEachTimeItIsCopied) {
  if (Display().isEmpty()) GTEST_SKIP() << "no Xvfb could be started";
  test::TTempFolder dir;
  // 200 files, far more than the list shows at once; the last holds "123456789".
  for (int i = 0; i < 200; ++i)
    dir.Write(u"files/f%1.txt"_qs.arg(i, 3, 10, QChar(u'0')), i == 199 ? QByteArray("123456789") : QByteArray::number(i));
  test::TSelectionOwner copier(Display(), {"CLIPBOARD"}, {{"UTF8_STRING", "UTF8_STRING", "CRC-32: cbf43926"}});
  ASSERT_TRUE(copier.Holds());
  test::TTestWindow w = test::MakeWindow();
  TfrmMain& window = *w.Window;
  const TfrmMainProbe p(window);
  test::Select(window, alCrc32);
  ServeEventsUntil([&] { return p.ClipboardDigest() == u"cbf43926"; });  // read at start-up

  w.Dialogs->Folders = {dir.PathOf(u"files"_qs)};
  window.miAddFolderClick();
  test::WaitForRun(window);
  ASSERT_EQ(p.Rows().size(), 200u);
  const auto shown = [&] {
    return p.ListView()->viewport()->rect().intersects(p.ListView()->visualRect(p.Model().index(199, 0)));
  };
  EXPECT_TRUE(shown());
  EXPECT_EQ(window.statusBar()->currentMessage(), u"The clipboard's digest matches f199.txt");

  p.ListView()->scrollToTop();
  window.statusBar()->clearMessage();
  ASSERT_FALSE(shown());
  const qsizetype asked = copier.Askers().size();
  copier.TakeAgain();
  // The change is noticed (the window forgets the digest and asks again), then read.
  ServeEventsUntil([&] { return copier.Askers().size() > asked && !p.ClipboardDigest().isEmpty(); });
  EXPECT_TRUE(shown());
  EXPECT_EQ(window.statusBar()->currentMessage(), u"The clipboard's digest matches f199.txt");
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

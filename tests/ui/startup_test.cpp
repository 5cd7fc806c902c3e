// The window program's start-up: every argument reaches VELK, the caption is VELK's own, and
// an error while the window is first shown ends the program.
#include <gtest/gtest.h>

#include <QDir>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include "platform/native_path.h"
#include "support/temp_files.h"
#include "ui/program.h"
#include "ui/velk_application.h"
#include "window_support.h"

namespace velk {
namespace {

// What the application object was given; main() below passes these.
const QStringList kArguments = {u"-reverse"_qs, u"-style"_qs, u"windows"_qs, u"-session"_qs, u"normal.txt"_qs};

TEST(Startup, QtOptionsAreDataArguments) {
  const auto* app = static_cast<TVelkApplication*>(QCoreApplication::instance());
  EXPECT_EQ(app->DataArguments(), kArguments);
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
  EXPECT_NE(QApplication::style()->name(), u"windows");
  EXPECT_FALSE(qApp->isSessionRestored());
}

// The desktop platforms (xcb, Wayland) pass every caption through this rule before the
// window manager sees it; the offscreen platform does not, so it is asked directly.
struct TWindowTitleRule : QPlatformWindow {
  using QPlatformWindow::formatWindowTitle;
};

TEST(Startup, CaptionIsExactlyTheWindowTitle) {
  for (const QString& caption : {u"VELK"_qs, u"1.234s"_qs, u"About VELK"_qs})
    EXPECT_EQ(TWindowTitleRule::formatWindowTitle(caption, u" \u2014 "_qs), caption);
}

// Reports an error when the window is first shown, as a failing start-up step would.
class TFailOnShow : public QObject {
 public:
  explicit TFailOnShow(TfrmMain& window) : Window(window) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) Window.ApplicationEventsException(u"boom"_qs);
    return false;
  }

 private:
  TfrmMain& Window;
};

TEST(Startup, ErrorDuringTheFirstShowEndsTheProgram) {
  auto dialogs = std::make_unique<test::TFakeDialogs>();
  test::TFakeDialogs* fake = dialogs.get();
  TfrmMain window({u"/cfg"_qs, test::FreshSettingsPath()}, std::move(dialogs));
  TFailOnShow failOnShow(window);
  window.installEventFilter(&failOnShow);
  bool loopRan = false;
  QTimer loopProbe;
  loopProbe.setSingleShot(true);
  QObject::connect(&loopProbe, &QTimer::timeout, [&loopRan] {
    loopRan = true;
    QCoreApplication::exit(0);
  });
  loopProbe.start(0);

  window.ShowAndRun();
  EXPECT_FALSE(loopRan);
  EXPECT_EQ(fake->Errors, QStringList{u"VELK: boom"_qs});
}

// "--help" and "--version" alone print and end, unless a file has that name: then it is data.
TEST(Startup, HelpAndVersionUnlessAFileHasTheName) {
  const auto request = [](std::vector<const char*> args) {
    return InformationRequest(int(args.size()), const_cast<char**>(args.data()));
  };
  EXPECT_TRUE(request({"velk", "--help"}).value_or("").startsWith("Usage: velk "));
  EXPECT_TRUE(request({"velk", "--version"}).value_or("").startsWith("velk "));
  EXPECT_FALSE(request({"velk", "--help", "x"}));
  EXPECT_FALSE(request({"velk", "-h"}));
  test::TTempFolder dir;
  dir.Write(u"--help"_qs, QByteArray("x"));
  ASSERT_TRUE(QDir::setCurrent(dir.PathOf({})));
  EXPECT_FALSE(request({"velk", "--help"}));
  EXPECT_TRUE(request({"velk", "--version"}));
}

// A relative settings path names a file in the folder VELK started in: a list loaded later
// from another folder must not move where the settings are written.
TEST(CommandLine, SettingsOptionAndDataArguments) {
  const QString start = u"/home/u/work/"_qs;
  struct Case { QStringList args; std::optional<QString> config; QStringList data; };
  const Case cases[] = {
      {{}, std::nullopt, {}},
      {{u"/cfg"_qs}, std::nullopt, {}},  // alone: the default settings path stays
      {{u"/CFG"_qs, u"my.cfg"_qs, u"a"_qs, u"b"_qs}, u"/home/u/work/my.cfg"_qs, {u"a"_qs, u"b"_qs}},
      {{u"/cfg"_qs, u"rel/x.cfg"_qs, u"data/list.sha256"_qs}, u"/home/u/work/rel/x.cfg"_qs, {u"data/list.sha256"_qs}},
      {{u"/cfg"_qs, u"/etc/velk.cfg"_qs}, u"/etc/velk.cfg"_qs, {}},
      {{u"-cfg"_qs, u"x"_qs}, std::nullopt, {u"-cfg"_qs, u"x"_qs}},  // a hyphen makes it data
      {{u"a"_qs, u"/cfg"_qs, u"x"_qs}, std::nullopt, {u"a"_qs, u"/cfg"_qs, u"x"_qs}},
  };
  for (const Case& c : cases) {
    const TCommandLine line = ParseCommandLine(c.args, start);
    EXPECT_EQ(line.ConfigPath, c.config) << c.args.join(u' ').toStdString();
    EXPECT_EQ(line.DataArguments, c.data) << c.args.join(u' ').toStdString();
  }
}

// A file manager that can pass names only as text passes file:// URIs: each stands for the
// path it names, every byte of it, wherever it stands among the data arguments; a URI of
// another machine or scheme stays as given, and so does an existing file whose name only reads
// like a URI, which must not be replaced by another.
TEST(CommandLine, FileUrisStandForTheirPaths) {
  test::TTempFolder dir;
  const QString start = dir.PathOf({});
  dir.Write(u"file:/x"_qs, QByteArray("x"));  // what "file:///x" names as a relative path
  struct Case { QString arg; QByteArray path; };
  const Case cases[] = {
      {u"file:///tmp/a%20b/SHA256SUMS"_qs, "/tmp/a b/SHA256SUMS"},
      {u"file:///d/%FF%0A%22'$%60%5C%25.md5"_qs, "/d/\xff\n\"'$`\\%.md5"},
      {u"FILE://localhost/d/list.sha256"_qs, "/d/list.sha256"},
      {u"file://server/d/list.sha256"_qs, "file://server/d/list.sha256"},
      {u"sftp:///d/list.sha256"_qs, "sftp:///d/list.sha256"},
      {u"file:/d/list.sha256"_qs, "file:/d/list.sha256"},
      {u"file:///x"_qs, "file:///x"},
      {u"file:///\u00e9"_qs, "file:///\xc3\xa9"},
  };
  for (const Case& c : cases) {
    const QString taken = DataArgument(c.arg, start);
    EXPECT_EQ(NativeFromPath(taken), c.path) << c.arg.toStdString();
  }
  const TCommandLine line = ParseCommandLine({u"/cfg"_qs, u"my.cfg"_qs, u"a"_qs, u"file:///b%20c"_qs}, start);
  EXPECT_EQ(line.DataArguments, (QStringList{u"a"_qs, u"/b c"_qs}));
}

}  // namespace
}  // namespace velk

int main(int argc, char** argv) {
  std::vector<QByteArray> bytes = {argv[0]};
  for (const QString& argument : velk::kArguments) bytes.push_back(argument.toUtf8());
  std::vector<char*> arguments;
  for (QByteArray& b : bytes) arguments.push_back(b.data());
  velk::TVelkApplication app(int(arguments.size()), arguments.data());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

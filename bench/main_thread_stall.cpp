// How long the main thread goes without serving its events, in two cases. A timer logs how late
// it fires; the longest lateness is the longest stall the user sees (no repaint, no answer to
// Stop).
//   velk-bench-stall [FILES]
//     The window adding a tree of FILES (100,000) files, as Add Folder does (offscreen).
//   velk-bench-stall --silent-clipboard [SECONDS]
//     On the X display in DISPLAY, a program holds the clipboard and the primary selection and
//     never answers a question about them; it holds them at start-up and takes them again each
//     second for SECONDS (10). Prints the time from start to the window shown, and the longest
//     stall after that.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "ui/frmmain.h"
#include "window_probe.h"
#include "x11/selection_owner.h"

namespace {

constexpr int kFilesPerFolder = 1000;
constexpr int kTickMs = 5;
constexpr int kClipboardTickMs = 10;

// Logs the longest lateness of a timer due every `tickMs`, from when it is made.
class TStallMeter {
 public:
  explicit TStallMeter(int tickMs) : TickMs(tickMs) {
    Ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&Ticker, &QTimer::timeout, [this] {
      Longest = std::max(Longest, Clock.elapsed() - Due);
      Due = Clock.elapsed() + TickMs;
    });
    Clock.start();
    Due = TickMs;
    Ticker.start(TickMs);
  }
  qint64 Longest = 0;

 private:
  int TickMs;
  QElapsedTimer Clock;
  qint64 Due = 0;
  QTimer Ticker;
};

// FILES empty files, a thousand to a folder.
bool MakeTree(const QString& root, int files) {
  for (int i = 0; i < files; ++i) {
    const QString folder = QStringLiteral("%1/d%2").arg(root).arg(i / kFilesPerFolder);
    if (i % kFilesPerFolder == 0 && !QDir().mkpath(folder)) return false;
    QFile file(QStringLiteral("%1/f%2").arg(folder).arg(i));
    if (!file.open(QIODevice::WriteOnly)) return false;
  }
  return true;
}

int SilentClipboard(int argc, char** argv, int seconds) {
  QElapsedTimer clock;
  clock.start();
  const QByteArray display = qgetenv("DISPLAY");
  velk::test::TSelectionOwner silent(display, {"CLIPBOARD", "PRIMARY"});
  if (display.isEmpty() || !silent.Holds()) {
    fputs("velk-bench-stall: no X display to hold the clipboard on (DISPLAY)\n", stderr);
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  velk::TfrmMain window({QStringLiteral("/cfg"), dir.filePath(QStringLiteral("velk.cfg"))});
  window.show();
  while (!window.windowHandle() || !window.windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  printf("window shown %lld ms after start, with a silent owner of the clipboard and the primary selection\n",
         static_cast<long long>(clock.elapsed()));
  fflush(stdout);

  // The owner takes both selections again each second from a thread of its own, as a program
  // does at each copy: the window is told of a change each time.
  std::atomic<bool> done = false;
  std::thread copies([&] {
    for (int i = 0; i < seconds && !done; ++i) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      silent.TakeAgain();
    }
  });
  const TStallMeter meter(kClipboardTickMs);
  QElapsedTimer ran;
  ran.start();
  QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
  QCoreApplication::exec();
  done = true;
  copies.join();
  // A stalled loop ends late: the run's length says by how much.
  printf("longest stall in a run of %lld ms, the owner taking both again each second: %lld ms\n",
         static_cast<long long>(ran.elapsed()), static_cast<long long>(meter.Longest));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && QByteArray(argv[1]) == "--silent-clipboard")
    return SilentClipboard(argc, argv, argc > 2 ? atoi(argv[2]) : 10);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int files = argc > 1 ? atoi(argv[1]) : 100000;
  QTemporaryDir dir;
  const QString tree = dir.filePath(QStringLiteral("tree"));
  if (!dir.isValid() || !MakeTree(tree, files)) {
    fputs("velk-bench-stall: cannot make the tree\n", stderr);
    return 1;
  }

  // The folder on the command line is added as Add Folder adds it, once the window is shown.
  velk::TfrmMain window({QStringLiteral("/cfg"), dir.filePath(QStringLiteral("velk.cfg")), tree});
  QElapsedTimer clock;
  clock.start();
  const TStallMeter meter(kTickMs);
  window.show();
  const velk::TfrmMainProbe probe(window);
  while (probe.Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::processEvents();
  printf("%d files added and hashed in %lld ms\n", files, static_cast<long long>(clock.elapsed()));
  printf("longest stall: %lld ms\n", static_cast<long long>(meter.Longest));
  return 0;
}

// The window adding a tree of 100,000 files, as Add Folder does: how long the main thread goes
// without serving its events. A timer due every 5 ms logs how late it fires; the longest
// lateness is the longest stall the user sees (no repaint, no answer to Stop).
// Usage: velk-bench-stall [FILES]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "ui/frmmain.h"
#include "window_probe.h"

namespace {

constexpr int kFilesPerFolder = 1000;
constexpr int kTickMs = 5;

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

}  // namespace

int main(int argc, char** argv) {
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
  qint64 due = 0, longest = 0;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longest = std::max(longest, clock.elapsed() - due);
    due = clock.elapsed() + kTickMs;
  });
  clock.start();
  due = kTickMs;
  ticker.start(kTickMs);
  window.show();
  const velk::TfrmMainProbe probe(window);
  while (probe.Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::processEvents();
  printf("%d files added and hashed in %lld ms\n", files, static_cast<long long>(clock.elapsed()));
  printf("longest stall: %lld ms\n", static_cast<long long>(longest));
  return 0;
}

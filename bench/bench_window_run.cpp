// The window hashing folders: from the folders given, as a drop or the command line gives them,
// to the end of WorkerTerminated, offscreen, as a user's Add Folder runs. Prints the
// milliseconds of each run.
// Usage: velk-bench-window-run WORKERS FOLDER...
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "ui/frmmain.h"
#include "window_probe.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 3) {
    fputs("usage: velk-bench-window-run WORKERS FOLDER...\n", stderr);
    return 2;
  }
  velk::TfrmMain window;  // never shown: no settings are read or written
  velk::TfrmMainProbe probe(window);
  probe.SetProcessorCount(atoi(argv[1]));
  QElapsedTimer clock;
  clock.start();
  QStringList paths;
  for (int i = 2; i < argc; ++i) paths.append(QString::fromLocal8Bit(argv[i]));
  window.DropPaths(paths);
  while (probe.Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  printf("%lld ms, %zu rows\n", static_cast<long long>(clock.elapsed()), probe.Rows().size());
  return 0;
}

// The window's Stop (Esc) and its close (Ctrl+Q) while one large file is hashed, offscreen: the
// file is dropped on the window with the algorithm chosen, and AFTER seconds in the stop or the
// close is given. Prints the seconds until the run has ended (Stop) or the close has returned
// (close: it stops the run, hides the window and waits for the workers). bench/slow_storage_stop.sh
// runs it on a throttled device.
// Usage: velk-bench-window-stop stop|close FILE ALGORITHM AFTER
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/frmmain.h"
#include "window_probe.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const bool close = argc == 5 && std::strcmp(argv[1], "close") == 0;
  velk::TfrmMain window;  // never shown: no settings are read or written
  velk::TfrmMainProbe probe(window);
  const int algorithm = argc == 5 ? probe.AlgorithmBox()->findText(QString::fromLocal8Bit(argv[3]), Qt::MatchFixedString) : -1;
  if (algorithm < 0 || (!close && std::strcmp(argv[1], "stop") != 0)) {
    fputs("usage: velk-bench-window-stop stop|close FILE ALGORITHM AFTER (ALGORITHM as the window names it)\n", stderr);
    return 2;
  }
  probe.SetProcessorCount(2);  // one worker on the file, one thread to spare for it
  probe.AlgorithmBox()->setCurrentIndex(algorithm);
  window.DropPaths({QString::fromLocal8Bit(argv[2])});
  QElapsedTimer clock;
  clock.start();
  const qint64 after = qint64(std::atof(argv[4]) * 1000);
  while (clock.elapsed() < after) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  if (!probe.Running()) {
    fputs("the file was hashed before the stop\n", stderr);
    return 1;
  }
  clock.restart();
  if (close) {
    window.close();
  } else {
    probe.Action(velk::miStop)->trigger();
    while (probe.Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  printf("%.3f\n", double(clock.nsecsElapsed()) / 1e9);
  return 0;
}

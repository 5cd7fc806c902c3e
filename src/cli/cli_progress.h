#pragma once
// The progress line velk-cli draws on a terminal while the workers run.

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <cstdio>

namespace velk {

class TWorkerRun;

// "12/50 files, 1.50 GB of 4.00 GB, 37%, 312.5 MB/s, dir/name": the percentage counts bytes, so
// one large file moves it as it is read. Without the bytes read (negative) or a total of bytes,
// it counts files; the speed is left out until some time has passed, the path when empty.
// On a terminal `columns` wide (0: not known) the line stays short of its last column, so it
// never wraps: the path gives way in its middle, then goes, then the speed, then the sizes.
QString ProgressText(int done, int total, int64_t bytesRead, int64_t totalBytes, int64_t elapsedMs,
                     const QString& path = {}, int columns = 0);

// Redraws the line every 100 ms from the main thread's event loop, fitted to the terminal's
// width as it is when drawn, and erases it when it ends.
class TCliProgress {
 public:
  // `run` is the run whose files and bytes are counted, read at every redraw; `totalBytes` the
  // size of the files to read.
  TCliProgress(const TWorkerRun& run, int total, int64_t totalBytes, FILE* terminal);
  ~TCliProgress();
  TCliProgress(const TCliProgress&) = delete;
  TCliProgress& operator=(const TCliProgress&) = delete;

  // Draws the line now.
  void Draw();
  // Takes the line away, so lines printed to the same terminal start on a clean line; the
  // next Draw puts it back below them.
  void Erase();

 private:
  const TWorkerRun& Run;
  const int Total;
  const int64_t TotalBytes;
  FILE* const Terminal;
  int Columns;
  // The most shown: the run's count may lag a file just finished for a moment.
  int64_t BytesShown = 0;
  QElapsedTimer Clock;
  QTimer Timer;
};

}  // namespace velk

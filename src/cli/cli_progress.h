#pragma once
// The progress line velk-cli draws on a terminal while the workers run.

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <cstdio>

namespace velk {

// "12/50 files, 24%, 312.5 MB/s"; the speed is left out until some time has passed or when
// the bytes read are not known (negative).
QString ProgressText(int done, int total, int64_t bytesRead, int64_t elapsedMs);

// Redraws the line every 100 ms from the main thread's event loop, and erases it when it ends.
class TCliProgress {
 public:
  // `done` is the run's counter of finished files, read at every redraw.
  TCliProgress(const std::atomic<int32_t>& done, int total, FILE* terminal);
  ~TCliProgress();
  TCliProgress(const TCliProgress&) = delete;
  TCliProgress& operator=(const TCliProgress&) = delete;

 private:
  void Draw();

  const std::atomic<int32_t>& Done;
  const int Total;
  FILE* const Terminal;
  const int64_t BytesAtStart;
  QElapsedTimer Clock;
  QTimer Timer;
};

}  // namespace velk

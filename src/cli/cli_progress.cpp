#include "cli/cli_progress.h"

#include <QLocale>
#include <algorithm>
#include <cstdio>

#include "core/size_text.h"
#include "engine/worker_run.h"

namespace velk {
namespace {

constexpr int kRedrawMs = 100;
constexpr int64_t kMinElapsedForSpeedMs = 200;

}  // namespace

QString ProgressText(int done, int total, int64_t bytesRead, int64_t totalBytes, int64_t elapsedMs) {
  QString text = QStringLiteral("%1/%2 files, ").arg(done).arg(total);
  int percent = total > 0 ? int(int64_t(done) * 100 / total) : 0;
  if (bytesRead >= 0 && totalBytes > 0) {
    const QLocale english(QLocale::English);
    text += QStringLiteral("%1 of %2, ").arg(ShortByteSizeText(std::min(bytesRead, totalBytes), english),
                                              ShortByteSizeText(totalBytes, english));
    percent = int(std::min<int64_t>(bytesRead, totalBytes) * 100 / totalBytes);
  }
  // Other reads (a stream not in the total) can run ahead of the files' bytes.
  if (done < total) percent = std::min(percent, 99);
  text += QStringLiteral("%1%").arg(percent);
  if (bytesRead >= 0 && elapsedMs >= kMinElapsedForSpeedMs) {
    const double megabytesPerSecond = double(bytesRead) / 1e6 / (double(elapsedMs) / 1000.0);
    text += QStringLiteral(", %1 MB/s").arg(megabytesPerSecond, 0, 'f', 1);
  }
  return text;
}

TCliProgress::TCliProgress(const TWorkerRun& run, int total, int64_t totalBytes, FILE* terminal)
    : Run(run), Total(total), TotalBytes(totalBytes), Terminal(terminal) {
  Clock.start();
  QObject::connect(&Timer, &QTimer::timeout, [this] { Draw(); });
  Timer.start(kRedrawMs);
}

TCliProgress::~TCliProgress() { Erase(); }

void TCliProgress::Erase() {
  fputs("\r\x1b[K", Terminal);  // back to the start of the line, and erase it
  fflush(Terminal);
}

void TCliProgress::Draw() {
  BytesShown = std::max(BytesShown, Run.BytesRead());
  const QByteArray line =
      ProgressText(Run.Progress().JobsDone.load(std::memory_order_relaxed), Total, BytesShown, TotalBytes, Clock.elapsed())
          .toUtf8();
  fprintf(Terminal, "\r%s\x1b[K", line.constData());
  fflush(Terminal);
}

}  // namespace velk

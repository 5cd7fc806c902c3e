#include "cli/cli_progress.h"

#include <fcntl.h>
#include <unistd.h>

#include <QLocale>
#include <algorithm>
#include <cstdio>

#include "core/size_text.h"

namespace velk {
namespace {

constexpr int kRedrawMs = 100;
constexpr int64_t kMinElapsedForSpeedMs = 200;

// Bytes this process has read so far, from the kernel's own count: the workers' reads are
// counted as they happen, without touching a row a worker is still writing. The bytes of this
// look itself are added to `ownReads`, for the caller to leave out. -1 when the count is not
// available.
int64_t ProcessBytesRead(int64_t& ownReads) {
  const int fd = ::open("/proc/self/io", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char text[512];
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (got <= 0) return -1;
  ownReads += got;
  text[got] = '\0';
  long long bytes = -1;
  return sscanf(text, "rchar: %lld", &bytes) == 1 ? bytes : -1;
}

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
  // Other reads (a list, a type database) can run ahead of the files' bytes.
  if (done < total) percent = std::min(percent, 99);
  text += QStringLiteral("%1%").arg(percent);
  if (bytesRead >= 0 && elapsedMs >= kMinElapsedForSpeedMs) {
    const double megabytesPerSecond = double(bytesRead) / 1e6 / (double(elapsedMs) / 1000.0);
    text += QStringLiteral(", %1 MB/s").arg(megabytesPerSecond, 0, 'f', 1);
  }
  return text;
}

TCliProgress::TCliProgress(const std::atomic<int32_t>& done, int total, int64_t totalBytes, FILE* terminal)
    : Done(done), Total(total), TotalBytes(totalBytes), Terminal(terminal), BytesAtStart(ProcessBytesRead(OwnReads)) {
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
  const int64_t ownBefore = OwnReads;
  const int64_t now = ProcessBytesRead(OwnReads);
  const int64_t read = (now >= 0 && BytesAtStart >= 0) ? now - BytesAtStart - ownBefore : -1;
  const QByteArray line = ProgressText(Done.load(std::memory_order_relaxed), Total, read, TotalBytes, Clock.elapsed()).toUtf8();
  fprintf(Terminal, "\r%s\x1b[K", line.constData());
  fflush(Terminal);
}

}  // namespace velk

#include "cli/cli_progress.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "cli/cli_output.h"
#include "core/shown_path.h"
#include "core/size_text.h"
#include "engine/worker_run.h"
#include "platform/terminal_width.h"

namespace velk {
namespace {

constexpr int kRedrawMs = 100;
constexpr int64_t kMinElapsedForSpeedMs = 200;
// Less of a path tells the user nothing: the path goes instead.
constexpr int kLeastPathColumns = 12;

// The columns `c` takes on a terminal: none for a combining mark, two for the wide and
// full-width characters of East Asian scripts (and emoji), one for the rest.
int CharColumns(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
      return 0;
    default:
      break;
  }
  const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
                    (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
                    (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
                    (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
                    (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
  return wide ? 2 : 1;
}

int TextColumns(const QString& text) {
  int columns = 0;
  for (const char32_t c : text.toUcs4()) columns += CharColumns(c);
  return columns;
}

// The longest start of `text` that takes at most `columns`.
QString CutToColumns(const QString& text, int columns) {
  QString cut;
  for (const char32_t c : text.toUcs4()) {
    columns -= CharColumns(c);
    if (columns < 0) break;
    cut += QString::fromUcs4(&c, 1);
  }
  return cut;
}

// `path` with "…" in its middle, in at most `columns`; its characters may be wider than one.
QString PathInColumns(const QString& path, int columns) {
  QString shown = ElidedInMiddle(path, columns);
  for (int chars = columns; TextColumns(shown) > columns && chars > 1;) {
    chars -= std::max(1, (TextColumns(shown) - columns) / 2);
    shown = ElidedInMiddle(path, std::max(chars, 1));
  }
  return shown;
}

}  // namespace

QString ProgressText(int done, int total, int64_t bytesRead, int64_t totalBytes, int64_t elapsedMs, const QString& path,
                     int columns) {
  const QString counts = QStringLiteral("%1/%2 files").arg(done).arg(total);
  QString sizes, rate;
  int percent = total > 0 ? int(int64_t(done) * 100 / total) : 0;
  if (bytesRead >= 0 && totalBytes > 0) {
    const QLocale english(QLocale::English);
    sizes = QStringLiteral("%1 of %2").arg(ShortByteSizeText(std::min(bytesRead, totalBytes), english),
                                          ShortByteSizeText(totalBytes, english));
    percent = int(std::min<int64_t>(bytesRead, totalBytes) * 100 / totalBytes);
  }
  // Other reads (a stream not in the total) can run ahead of the files' bytes.
  if (done < total) percent = std::min(percent, 99);
  if (bytesRead >= 0 && elapsedMs >= kMinElapsedForSpeedMs) {
    const double megabytesPerSecond = double(bytesRead) / 1e6 / (double(elapsedMs) / 1000.0);
    rate = QStringLiteral("%1 MB/s").arg(megabytesPerSecond, 0, 'f', 1);
  }
  const QString shownPath = VisibleControls(path);
  const QString percentText = QStringLiteral("%1%").arg(percent);
  auto joined = [](const QStringList& parts) {
    QStringList present = parts;
    present.removeAll(QString());
    return present.join(u", ");
  };
  const QString counted = joined({counts, sizes, percentText, rate});
  if (columns <= 0) return joined({counted, shownPath});
  // The last column is left free: a line that fills it makes some terminals wrap.
  const int room = columns - 1;
  if (!shownPath.isEmpty()) {
    const int pathRoom = room - TextColumns(counted) - 2;  // after ", "
    if (pathRoom >= std::min(kLeastPathColumns, TextColumns(shownPath)))
      return joined({counted, PathInColumns(shownPath, pathRoom)});
  }
  for (const QString& line : {counted, joined({counts, sizes, percentText}), joined({counts, percentText})})
    if (TextColumns(line) <= room) return line;
  return CutToColumns(joined({counts, percentText}), room);
}

TCliProgress::TCliProgress(const TWorkerRun& run, int total, int64_t totalBytes, FILE* terminal)
    : Run(run), Total(total), TotalBytes(totalBytes), Terminal(terminal), Columns(TerminalColumns(terminal)) {
  WatchTerminalResizes();
  TerminalResized();  // a resize before this line began is in Columns already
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
  if (TerminalResized()) Columns = TerminalColumns(Terminal);
  BytesShown = std::max(BytesShown, Run.BytesRead());
  const QString text = ProgressText(Run.Progress().JobsDone.load(std::memory_order_relaxed), Total, BytesShown,
                                    TotalBytes, Clock.elapsed(), Run.CurrentFile().Path, Columns);
  // A name's C1 controls, which the text leaves as they are, are escaped here.
  const QByteArray line = ForTerminal(text.toUtf8());
  fprintf(Terminal, "\r%s\x1b[K", line.constData());
  fflush(Terminal);
}

}  // namespace velk

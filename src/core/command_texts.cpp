#include "core/command_texts.h"

#include "core/path_shortening.h"

namespace velk {
namespace {

// A message box taller than the screen hides its buttons: list this many names at most.
constexpr qsizetype kNamesShown = 10;
// A path of thousands of characters would make the box wider than the screen.
constexpr qsizetype kPathLineChars = 120;

QString FirstLines(const QStringList& lines) {
  QString text = lines.mid(0, kNamesShown).join(u'\n');
  if (lines.size() > kNamesShown) text += QStringLiteral("\n… and %1 more").arg(lines.size() - kNamesShown);
  return text;
}

}  // namespace

QString VirusTotalReportUrl(const QString& digest) {
  return QStringLiteral("https://www.virustotal.com/gui/file/") + digest;
}

QString TrashQuestion(const QStringList& names) {
  const QString question = names.size() == 1 ? QStringLiteral("Move 1 file to the trash?")
                                             : QStringLiteral("Move %1 files to the trash?").arg(names.size());
  return question + QStringLiteral("\n\n") + FirstLines(names);
}

QString TrashFailureText(const QStringList& failures) {
  const QString heading = failures.size() == 1 ? QStringLiteral("1 file could not be moved to the trash:")
                                               : QStringLiteral("%1 files could not be moved to the trash:").arg(failures.size());
  return heading + QStringLiteral("\n\n") + FirstLines(failures);
}

QString LeftOutPathsText(const QString& heading, const QStringList& paths) {
  QStringList lines;
  for (const QString& path : paths)
    lines.append(ShortenPath(path, [](const QString& line) { return line.size() <= kPathLineChars; }));
  return heading + QStringLiteral("\n\n") + FirstLines(lines);
}

QString AboutText(const QString& version, const QString& fastPaths) {
  const QString paths = fastPaths.isEmpty() ? QStringLiteral("none (portable code)") : fastPaths;
  return QStringLiteral("VELK %1\n\nFast paths on this processor: %2\n\n"
                        "VELK computes checksums, digests and content measures of files and verifies them "
                        "against checksum lists.")
      .arg(version, paths);
}

}  // namespace velk

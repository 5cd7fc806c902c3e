#include "lang/language_source.h"

#include "platform/read_to_end.h"

namespace velk {
namespace {

// The first of `candidates` that `file` can open, which it then holds open; empty when none.
QString OpenFirst(const QStringList& candidates, TReadableFile& file) {
  for (const QString& path : candidates)
    if (file.Open(path) == 0) return path;
  return {};
}

}  // namespace

TLanguageSource ReadLanguageSource(const QStringList& candidates) {
  TReadableFile file;
  if (const QString path = OpenFirst(candidates, file); !path.isEmpty()) {
    QByteArray bytes;
    // A read that fails keeps what came before it: the texts read so far still apply.
    if (ReadToEnd(file, bytes, kMaxLanguageFileBytes).TooLarge) return {TLanguageSource::TooLarge, path, {}};
    return {TLanguageSource::Read, path, bytes};
  }
  return {};
}

QString FindLanguageFile(const QStringList& candidates) {
  TReadableFile file;
  return OpenFirst(candidates, file);
}

QString MissingLanguageFileHeading() { return QStringLiteral("No language file. It is looked for as:"); }

QString MissingLanguageFileTip(const QStringList& candidates, const QString& heading) {
  return heading + u'\n' + candidates.join(u'\n');
}

QString LanguageFileTooLargeWords() {
  return QStringLiteral("The language file %1 is larger than %2 MB and was not read.");
}

QString LanguageFileTooLargeText(const QString& path, const QString& words) {
  // The path goes in last: a path may hold "%2".
  return QString(words).replace(QStringLiteral("%2"), QString::number(kMaxLanguageFileBytes >> 20))
      .replace(QStringLiteral("%1"), path);
}

}  // namespace velk

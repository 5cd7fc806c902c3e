#include "lang/language_source.h"

#include <vector>

#include "platform/readable_file.h"

namespace velk {
namespace {

// The bytes of `file`, or false when there are more than the limit.
bool ReadWithin(TReadableFile& file, QByteArray& bytes) {
  std::vector<uint8_t> chunk(size_t(1) << 20);
  for (int64_t got; (got = file.Read(chunk.data(), chunk.size())) > 0;) {
    if (bytes.size() + got > kMaxLanguageFileBytes) return false;
    bytes.append(reinterpret_cast<const char*>(chunk.data()), qsizetype(got));
  }
  return true;
}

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
    TFileAttributes attributes;
    QByteArray bytes;
    const bool fits =
        !(file.Attributes(attributes) && attributes.Size > kMaxLanguageFileBytes) && ReadWithin(file, bytes);
    if (!fits) return {TLanguageSource::TooLarge, path, {}};
    return {TLanguageSource::Read, path, bytes};
  }
  return {};
}

QString FindLanguageFile(const QStringList& candidates) {
  TReadableFile file;
  return OpenFirst(candidates, file);
}

QString MissingLanguageFileTip(const QStringList& candidates) {
  return QStringLiteral("No language file. It is looked for as:\n") + candidates.join(u'\n');
}

QString LanguageFileTooLargeText(const QString& path) {
  return QStringLiteral("The language file %1 is larger than %2 MB and was not read.")
      .arg(path)
      .arg(kMaxLanguageFileBytes >> 20);
}

}  // namespace velk

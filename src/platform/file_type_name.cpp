#include "platform/file_type_name.h"

namespace velk {

QString FallbackTypeName(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
  return extension.isEmpty() ? QStringLiteral("File") : extension.toUpper() + QStringLiteral(" File");
}

QString TFileTypeNames::ForName(const QString& name) {
  if (name.isEmpty()) return {};
  // Keyed by everything after the first dot, so "a.tar.gz" and "b.gz" keep their own names.
  const qsizetype dot = name.indexOf(u'.');
  const QString key = dot < 0 ? QString() : name.mid(dot).toLower();
  if (const auto it = Cache.constFind(key); it != Cache.cend()) return *it;
  const QMimeType type = Database.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
  const QString text = type.isDefault() ? FallbackTypeName(name) : type.comment();
  Cache.insert(key, text);
  return text;
}

}  // namespace velk

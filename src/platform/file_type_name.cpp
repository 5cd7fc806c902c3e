#include "platform/file_type_name.h"

namespace velk {

namespace {

// From the last dot, the dot included; empty without a dot.
QString ExtensionOf(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? QString() : name.mid(dot);
}

}  // namespace

QString FallbackTypeName(const QString& name) {
  const QString extension = ExtensionOf(name).mid(1);
  return extension.isEmpty() ? QStringLiteral("File") : extension.toUpper() + QStringLiteral(" File");
}

QString TFileTypeNames::ForName(const QString& name) {
  if (name.isEmpty()) return {};
  // The extension alone decides: the database is asked about a name made of it, so whole-name
  // rules ("Makefile", "CMakeLists.txt") never apply, and equal extensions in any letter case
  // get one answer whichever file a worker saw first.
  const QString extension = ExtensionOf(name).toLower();
  if (const auto it = Cache.constFind(extension); it != Cache.cend()) return *it;
  QString text = QStringLiteral("File");
  if (extension.size() > 1) {
    const QMimeType type = Database.mimeTypeForFile(u'x' + extension, QMimeDatabase::MatchExtension);
    text = type.isDefault() ? FallbackTypeName(extension) : type.comment();
  }
  Cache.insert(extension, text);
  return text;
}

}  // namespace velk

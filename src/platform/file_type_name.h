#pragma once
// The desktop's type name for a file name's extension ("PNG image"), without touching the
// file; the extension runs from the last dot. The MIME database answers behind one global
// lock, so each worker keeps its own cache.

#include <QHash>
#include <QMimeDatabase>
#include <QString>
#include <array>

namespace velk {

// The name for a file whose extension the MIME database does not know: the upper-case
// extension and " File" ("SHA256 File"), or "File" without an extension.
QString FallbackTypeName(const QString& name);

class TFileTypeNames {
 public:
  // Type name of `name` (a file name without folders); empty for an empty name.
  QString ForName(QStringView name);

 private:
  QMimeDatabase Database;
  QHash<QString, QString> Cache;  // by lower-case extension
  QString Key;  // storage for the extension being looked up
  struct TRecentType {
    QString Key, Text;
    bool Used = false;
  };
  static constexpr size_t kRecentTypes = 16;
  static size_t RecentSlot(const QString& key);
  std::array<TRecentType, kRecentTypes> Recent;
};

}  // namespace velk

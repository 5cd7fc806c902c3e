#include "lists/written_path.h"

namespace velk {
namespace {

QString WithTrailingSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

}  // namespace

QString WrittenPath(const QString& path, const QString& listFolder) {
  if (!path.startsWith(u'/') || listFolder.isEmpty()) return path;
  const QString folder = WithTrailingSlash(listFolder);
  if (!path.startsWith(folder)) return path;
  // A relative form that begins with ".." would climb out of the folder; such a name (even a
  // file called "..x" inside it) keeps its full path.
  const QString relative = path.mid(folder.size());
  return (relative.isEmpty() || relative.startsWith(QStringLiteral(".."))) ? path : relative;
}

QString AbsolutePath(const QString& path, const QString& base) {
  if (path.startsWith(u'/') || base.isEmpty()) return path;
  return WithTrailingSlash(base) + path;
}

}  // namespace velk

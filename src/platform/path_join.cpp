/*
 * Joins and resolves paths as plain text, without asking the file system.
 */
#include "platform/path_join.h"

namespace velk {

QString JoinPath(const QString& folder, const QString& name) {
  // "/" and "a" give "/a", not "//a".
  return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString AbsolutePath(const QString& path, const QString& base) {
  if (path.startsWith(u'/') || base.isEmpty()) return path;
  return JoinPath(base, path);
}

}  // namespace velk

/*
 * Finds the current folder and joins relative names onto a base folder as text.
 */
#include "platform/current_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include "platform/native_path.h"

namespace velk {

QString CurrentFolder() {
  // With no buffer, getcwd allocates one of the size needed, released with free.
  char* cwd = ::getcwd(nullptr, 0);
  if (!cwd) return {};
  const QString folder = PathFromNative(cwd);
  ::free(cwd);
  return folder;
}

QString JoinPath(const QString& folder, const QString& name) {
  return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString AbsolutePath(const QString& path, const QString& base) {
  if (path.startsWith(u'/') || base.isEmpty()) return path;
  return JoinPath(base, path);
}

}  // namespace velk

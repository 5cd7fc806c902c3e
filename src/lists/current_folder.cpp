#include "lists/current_folder.h"

#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/error_text.h"
#include "platform/native_path.h"

namespace velk {

// These two calls stand beside the checksum lists, their only user, rather than in the
// platform layer; a second platform would give them a sibling there.
QString CurrentFolder() {
  char* cwd = ::getcwd(nullptr, 0);
  if (!cwd) return {};
  const QString folder = PathFromNative(cwd);
  ::free(cwd);
  return folder;
}

QString EnterFolder(const QString& folder) {
  if (::chdir(NativeFromPath(folder).constData()) != 0) return ErrorText(errno);
  return {};
}

QString ListFolderOf(const QString& listPath) {
  const QString folder = listPath.left(listPath.lastIndexOf(u'/') + 1);
  if (folder.startsWith(u'/')) return folder;
  QString current = CurrentFolder();
  if (!current.endsWith(u'/')) current += u'/';
  return current + folder;
}

}  // namespace velk

#include "platform/current_folder.h"

#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/error_text.h"
#include "platform/native_path.h"

namespace velk {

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

}  // namespace velk

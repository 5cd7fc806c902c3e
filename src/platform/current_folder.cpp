#include "platform/current_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include "platform/native_path.h"

namespace velk {

QString CurrentFolder() {
  char* cwd = ::getcwd(nullptr, 0);
  if (!cwd) return {};
  const QString folder = PathFromNative(cwd);
  ::free(cwd);
  return folder;
}

}  // namespace velk

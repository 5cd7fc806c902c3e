#include "platform/resolved_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include "platform/native_path.h"

namespace velk {

QString ResolvedFolder(const QString& folder) {
  const QByteArray native = NativeFromPath(folder.isEmpty() ? QStringLiteral(".") : folder);
  if (native.contains('\0')) return {};
  char* resolved = ::realpath(native.constData(), nullptr);
  if (!resolved) return {};
  struct stat st;
  const bool isFolder = ::stat(resolved, &st) == 0 && S_ISDIR(st.st_mode);
  QString path = PathFromNative(resolved);
  ::free(resolved);
  if (!isFolder) return {};
  if (!path.endsWith(u'/')) path += u'/';
  return path;
}

}  // namespace velk

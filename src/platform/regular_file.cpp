/*
 * Reports a path's size only when, links followed, it names a regular file; empty names and names
 * holding a zero byte are refused unasked.
 */
#include "platform/regular_file.h"

#include <sys/stat.h>

#include "platform/native_path.h"

namespace velk {

bool RegularFileSize(const QString& path, int64_t& size) {
  const QByteArray native = NativeFromPath(path);
  struct stat st;
  if (native.isEmpty() || native.contains('\0') || ::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  size = int64_t(st.st_size);
  return true;
}

}  // namespace velk

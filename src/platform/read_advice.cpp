#include "platform/read_advice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/native_path.h"

namespace velk {

int64_t AdviseWillRead(const QString& path, int64_t limit) {
  const QByteArray native = NativeFromPath(path);
  if (native.contains('\0')) return -1;
  // O_NONBLOCK: a FIFO in the list must not hold the caller until a writer comes.
  const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  int64_t bytes = -1;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    bytes = std::min<int64_t>(st.st_size, limit);
    if (bytes > 0) ::posix_fadvise(fd, 0, off_t(bytes), POSIX_FADV_WILLNEED);
  }
  ::close(fd);
  return bytes;
}

}  // namespace velk

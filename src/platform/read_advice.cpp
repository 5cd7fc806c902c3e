#include "platform/read_advice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>

#include "platform/native_path.h"

namespace velk {

namespace {

// One byte read only if it is in memory: whether the file's start is cached, without waiting.
// A read that finds it missing still starts reading it: without read-ahead, so it leaves no
// mark in the pages that starts reading ahead again when a worker reads past it, which on slow
// storage would queue seconds of reading before the worker's next piece, and its stop.
bool StartIsCached(int fd) {
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
  char byte;
  iovec io{&byte, 1};
  return ::preadv2(fd, &io, 1, 0, RWF_NOWAIT) == 1;
}

}  // namespace

TReadAdvice AdviseWillRead(const QString& path, int64_t limit) {
  TReadAdvice advice;
  const QByteArray native = NativeFromPath(path);
  if (native.contains('\0')) return advice;
  // O_NONBLOCK: a FIFO in the list must not hold the caller until a writer comes.
  const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return advice;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    advice.Bytes = std::min<int64_t>(st.st_size, limit);
    advice.Cached = advice.Bytes == 0 || StartIsCached(fd);
    if (!advice.Cached) ::posix_fadvise(fd, 0, off_t(advice.Bytes), POSIX_FADV_WILLNEED);
  }
  ::close(fd);
  return advice;
}

}  // namespace velk

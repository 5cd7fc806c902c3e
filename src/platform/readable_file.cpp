#include "platform/readable_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/native_path.h"

namespace velk {
namespace {

constexpr int64_t kSecondsFrom1601To1970 = 11644473600;
constexpr uint64_t kTicksPerSecond = 10000000;

TFileAttributes AttributesFromStat(const struct stat& st) {
  TFileAttributes a;
  a.Size = S_ISDIR(st.st_mode) ? 0 : int64_t(st.st_size);
  a.Modified = FileTimeFromUnix(st.st_mtim.tv_sec);
  return a;
}

// The error a file of this kind is refused with, or 0 when it can be read.
int RefusalFor(mode_t mode) {
  if (S_ISREG(mode) || S_ISBLK(mode)) return 0;
  if (S_ISDIR(mode)) return EISDIR;
  if (S_ISFIFO(mode)) return ESPIPE;
  if (S_ISSOCK(mode)) return ENXIO;
  return ENODEV;  // character devices and anything stranger
}

}  // namespace

uint64_t FileTimeFromUnix(int64_t seconds) {
  if (seconds < -kSecondsFrom1601To1970) return 0;
  return uint64_t(seconds + kSecondsFrom1601To1970) * kTicksPerSecond;
}

bool ReadPathAttributes(const QString& path, TFileAttributes& attributes) {
  struct stat st;
  if (::stat(NativeFromPath(path).constData(), &st) != 0) return false;
  attributes = AttributesFromStat(st);
  return true;
}

int TReadableFile::Open(const QString& path) {
  Close();
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused just below.
  const int fd = ::open(NativeFromPath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  if (const int refusal = RefusalFor(st.st_mode)) {
    ::close(fd);
    return refusal;
  }
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  Fd = fd;
  return 0;
}

int64_t TReadableFile::Read(uint8_t* buffer, size_t size) {
  size_t done = 0;
  // A regular file returns less than asked only at its end; keep reading so every block
  // but the last is full, whatever signals interrupt the call.
  while (done < size) {
    const ssize_t n = ::read(Fd, buffer + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -int64_t(errno);
    }
    if (n == 0) break;
    done += size_t(n);
  }
  return int64_t(done);
}

int64_t TReadableFile::Position() const {
  const off_t p = ::lseek(Fd, 0, SEEK_CUR);
  return p < 0 ? -int64_t(errno) : int64_t(p);
}

bool TReadableFile::Attributes(TFileAttributes& attributes) const {
  struct stat st;
  if (::fstat(Fd, &st) != 0) return false;
  attributes = AttributesFromStat(st);
  return true;
}

void TReadableFile::Close() {
  if (Fd >= 0) ::close(Fd);
  Fd = -1;
}

}  // namespace velk

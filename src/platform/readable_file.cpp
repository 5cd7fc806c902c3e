#include "platform/readable_file.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>

#include "platform/error_text.h"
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
  if (S_ISFIFO(mode)) return veNamedPipe;
  if (S_ISSOCK(mode)) return veSocket;
  if (S_ISCHR(mode)) return veCharacterDevice;
  return ENODEV;
}

// Kernel file systems make their files' contents when they are read; the sizes they report
// (0, or a page) say nothing about how many bytes a read gives.
bool SizesAreLengths(int fd) {
  struct statfs fs;
  if (::fstatfs(fd, &fs) != 0) return true;
  switch (fs.f_type) {
    case PROC_SUPER_MAGIC: case SYSFS_MAGIC: case DEBUGFS_MAGIC: case TRACEFS_MAGIC: case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC: case CGROUP2_SUPER_MAGIC: case EFIVARFS_MAGIC:
    case BPF_FS_MAGIC: case PSTOREFS_MAGIC:
      return false;
    default:
      return true;
  }
}

TFileVersion VersionFromStat(const struct stat& st) {
  return {S_ISREG(st.st_mode),         int64_t(st.st_size),         int64_t(st.st_mtim.tv_sec),
          int64_t(st.st_mtim.tv_nsec), int64_t(st.st_ctim.tv_sec), int64_t(st.st_ctim.tv_nsec)};
}

// The name's bytes; false when they hold a zero byte, which would end the name early and
// name another file.
bool NativeName(const QString& path, QByteArray& native) {
  native = NativeFromPath(path);
  return !native.contains('\0');
}

}  // namespace

uint64_t FileTimeFromUnix(int64_t seconds) {
  if (seconds < -kSecondsFrom1601To1970) return 0;
  return uint64_t(seconds + kSecondsFrom1601To1970) * kTicksPerSecond;
}

bool IsStreamPath(const QString& path) {
  QByteArray native;
  struct stat st;
  return NativeName(path, native) && ::stat(native.constData(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode));
}

bool RegularFileSize(const QString& path, int64_t& size) {
  QByteArray native;
  struct stat st;
  if (!NativeName(path, native) || ::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  size = int64_t(st.st_size);
  return true;
}

bool ReadPathAttributes(const QString& path, TFileAttributes& attributes) {
  QByteArray native;
  struct stat st;
  if (!NativeName(path, native) || ::stat(native.constData(), &st) != 0) return false;
  attributes = AttributesFromStat(st);
  return true;
}

int TReadableFile::Open(const QString& path) {
  Close();
  QByteArray native;
  if (!NativeName(path, native)) return veInvalidFileName;
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused just below.
  const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // A socket cannot even be opened; say what it is rather than "No such device or address".
    struct stat st;
    const int error = errno;
    return error == ENXIO && ::stat(native.constData(), &st) == 0 && S_ISSOCK(st.st_mode) ? veSocket : error;
  }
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
  // One read takes in a file of up to one block: only a larger one gains from the advice.
  if (st.st_size > off_t(kLargestRequest)) ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  Fd = fd;
  Stream = false;
  Opened = VersionFromStat(st);
  OnlyAsked.store(false, std::memory_order_relaxed);
  Request = kLargestRequest;
  BytesRead = 0;
  AtEnd = false;
  Final.reset();
  return 0;
}

int TReadableFile::OpenStandardInput() {
  Close();
  // A copy, so closing the file leaves standard input to whoever reads it next.
  const int fd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
  return fd < 0 ? errno : TakeStream(fd);
}

int TReadableFile::OpenStream(const QString& path) {
  Close();
  QByteArray native;
  if (!NativeName(path, native)) return veInvalidFileName;
  int fd;
  do fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  return fd < 0 ? errno : TakeStream(fd);
}

int TReadableFile::TakeStream(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  Fd = fd;
  Stream = true;
  Opened = {};  // what flows through a pipe has no version to compare with
  Request = kLargestRequest;
  BytesRead = 0;
  AtEnd = false;
  Final.reset();
  return 0;
}

int64_t TReadableFile::Read(uint8_t* buffer, size_t size) {
  if (AtEnd) return 0;  // the end was seen: asking again costs a call and tells nothing new
  size_t done = 0;
  // A regular file returns less than asked only at its end; keep reading so every block
  // but the last is full, whatever signals interrupt the call.
  while (done < size) {
    const ssize_t n = ::read(Fd, buffer + done, std::min(size - done, Request));
    if (n < 0) {
      if (errno == EINTR) continue;
      // Some kernel files (/proc/sys) refuse a large first read for want of kernel memory;
      // smaller reads get the same contents.
      if (errno == ENOMEM && BytesRead == 0 && done == 0 && Request > kSmallestRequest) {
        Request /= 2;
        continue;
      }
      return -int64_t(errno);
    }
    if (n == 0) {
      AtEnd = true;
      break;
    }
    done += size_t(n);
    BytesRead += n;
  }
  return int64_t(done);
}

void TReadableFile::ReadOnlyWhatIsAsked(bool only) const {
  if (Fd < 0 || Stream || OnlyAsked.load(std::memory_order_relaxed) == only || OnlyAsked.exchange(only) == only) return;
  // As Open advised.
  const int advice = only ? POSIX_FADV_RANDOM
                          : Opened.Size > int64_t(kLargestRequest) ? POSIX_FADV_SEQUENTIAL : POSIX_FADV_NORMAL;
  ::posix_fadvise(Fd, 0, 0, advice);
}

int64_t TReadableFile::ReadAt(uint8_t* buffer, size_t size, int64_t offset) const {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(Fd, buffer + done, std::min(size - done, Request), off_t(offset + int64_t(done)));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -int64_t(errno);
    }
    if (n == 0) break;
    done += size_t(n);
  }
  return int64_t(done);
}

void TReadableFile::ReadThroughAt(int64_t bytes) {
  BytesRead = bytes;
  // The reads stopped at the size the file had when opened; whatever lies past it, the
  // version check sees.
  AtEnd = true;
}

int TReadableFile::Rewind() {
  if (::lseek(Fd, 0, SEEK_SET) < 0) return errno;
  BytesRead = 0;
  AtEnd = false;
  Final.reset();
  return 0;
}

int64_t TReadableFile::Position() const {
  // A regular file read to its size stands at its size; only where the two differ (a kernel
  // file, or one that changed) is the system asked.
  if (Stream || (Opened.Regular && BytesRead == Opened.Size)) return BytesRead;
  const off_t p = ::lseek(Fd, 0, SEEK_CUR);
  return p < 0 ? -int64_t(errno) : int64_t(p);
}

bool TReadableFile::FinalStat(struct stat& st) const {
  if (Final) {
    st = *Final;
    return true;
  }
  if (::fstat(Fd, &st) != 0) return false;
  if (AtEnd) Final = st;  // once read to the end, the answer stands for both questions
  return true;
}

bool TReadableFile::Attributes(TFileAttributes& attributes) const {
  struct stat st;
  if (!FinalStat(st)) return false;
  attributes = AttributesFromStat(st);
  return true;
}

bool TReadableFile::ChangedSinceOpen() const {
  struct stat st;
  if (!Opened.Regular || !FinalStat(st)) return false;
  return VersionFromStat(st) != Opened || (BytesRead != Opened.Size && SizeIsLength());
}

bool TReadableFile::SizeIsLength() const { return Opened.Regular && Fd >= 0 && SizesAreLengths(Fd); }

void TReadableFile::Close() {
  if (Fd >= 0) ::close(Fd);
  Fd = -1;
}

}  // namespace velk

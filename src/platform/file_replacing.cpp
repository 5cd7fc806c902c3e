#include "platform/file_replacing.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <algorithm>

#include "platform/error_text.h"
#include "platform/native_path.h"

namespace velk {
namespace {

int WriteAll(int fd, QByteArrayView bytes) {
  const char* p = bytes.data();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, size_t(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= n;
  }
  return 0;
}

int WriteInto(const QByteArray& target, QByteArrayView bytes) {
  const int fd = ::open(target.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// The longest name the folder takes: the file system's own limit where it tells it.
qsizetype NameLimit(const QByteArray& folder) {
  const long limit = ::pathconf(folder.isEmpty() ? "." : folder.constData(), _PC_NAME_MAX);
  return limit > 0 ? qsizetype(limit) : qsizetype(NAME_MAX);
}

// A new file beside `target` that no one else has, created with the user's default permissions.
int CreateTemporary(const QByteArray& target, QByteArray& temporary) {
  const qsizetype slash = target.lastIndexOf('/');
  const QByteArray folder = target.first(slash + 1), name = target.sliced(slash + 1);
  const qsizetype nameLimit = NameLimit(folder);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QByteArray suffix = QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    temporary = folder + TemporaryName(name, suffix, nameLimit);
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0 || errno != EEXIST) return fd >= 0 ? fd : -errno;
  }
  return -EEXIST;
}

int WriteBeside(const QByteArray& target, QByteArrayView bytes, const struct stat* existing) {
  QByteArray temporary;
  const int fd = CreateTemporary(target, temporary);
  if (fd < 0) return -fd;
  int error = 0;
  if (existing && ::fchmod(fd, existing->st_mode & 07777) != 0) error = errno;
  if (error == 0) error = WriteAll(fd, bytes);
  // Only what reached the disk counts as saved.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.constData());
  return error;
}

// The error a file that is neither regular nor a folder is refused with.
int NotRegularError(mode_t mode) {
  if (S_ISFIFO(mode)) return veNamedPipe;
  if (S_ISSOCK(mode)) return veSocket;
  if (S_ISCHR(mode)) return veCharacterDevice;
  return ENODEV;
}

enum class TOtherFiles { WriteInto, Refuse };

int Replace(const QString& path, QByteArrayView bytes, TOtherFiles others) {
  const QByteArray native = NativeFromPath(path);
  if (native.isEmpty() || native.contains('\0')) return veInvalidFileName;
  struct stat st;
  if (::stat(native.constData(), &st) != 0) return errno == ENOENT ? WriteBeside(native, bytes, nullptr) : errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode))
    return others == TOtherFiles::WriteInto ? WriteInto(native, bytes) : NotRegularError(st.st_mode);
  char* real = ::realpath(native.constData(), nullptr);
  if (!real) return errno;
  const QByteArray target(real);
  ::free(real);
  return WriteBeside(target, bytes, &st);
}

}  // namespace

QByteArray TemporaryName(QByteArrayView name, QByteArrayView suffix, qsizetype nameLimit) {
  // Names are bytes to the system, so the cut may split a character; the name only has to
  // show whose temporary file it is.
  const qsizetype kept = std::clamp(nameLimit - suffix.size() - 2, qsizetype(0), name.size());
  return '.' + name.first(kept).toByteArray() + '.' + suffix.toByteArray();
}

int ReplaceFileContents(const QString& path, QByteArrayView bytes) {
  return Replace(path, bytes, TOtherFiles::WriteInto);
}

int ReplaceRegularFile(const QString& path, QByteArrayView bytes) { return Replace(path, bytes, TOtherFiles::Refuse); }

}  // namespace velk

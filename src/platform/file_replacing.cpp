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

// The longest name the folder takes: the file system's own limit where it tells it.
qsizetype NameLimit(const QByteArray& folder) {
  const long limit = ::pathconf(folder.isEmpty() ? "." : folder.constData(), _PC_NAME_MAX);
  return limit > 0 ? qsizetype(limit) : qsizetype(NAME_MAX);
}

// A new file beside `target` that no one else has, created with the user's default permissions;
// readable too, as Rewrite copies from it.
int CreateTemporary(const QByteArray& target, QByteArray& temporary) {
  const qsizetype slash = target.lastIndexOf('/');
  const QByteArray folder = target.first(slash + 1), name = target.sliced(slash + 1);
  const qsizetype nameLimit = NameLimit(folder);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QByteArray suffix = QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    temporary = folder + TemporaryName(name, suffix, nameLimit);
    const int fd = ::open(temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0 || errno != EEXIST) return fd >= 0 ? fd : -errno;
  }
  return -EEXIST;
}

int WriteAllAt(int fd, QByteArrayView bytes, off_t offset) {
  const char* p = bytes.data();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::pwrite(fd, p, size_t(left), offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= n;
    offset += n;
  }
  return 0;
}

// The bytes of `from` from `offset` on, appended to `to`.
int CopyRest(int from, off_t offset, int to) {
  QByteArray buffer(qsizetype(1) << 20, Qt::Uninitialized);
  for (;;) {
    const ssize_t n = ::pread(from, buffer.data(), size_t(buffer.size()), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (const int error = WriteAll(to, QByteArrayView(buffer.constData(), n))) return error;
    offset += n;
  }
}

// The error a file that is neither regular nor a folder is refused with.
int NotRegularError(mode_t mode) {
  if (S_ISFIFO(mode)) return veNamedPipe;
  if (S_ISSOCK(mode)) return veSocket;
  if (S_ISCHR(mode)) return veCharacterDevice;
  return ENODEV;
}

enum class TOtherFiles { WriteInto, Refuse };

// Opens the file `path` names as Replace writes it: `target` the file written in the end,
// `temporary` the file written meanwhile (empty when `target` is written into).
int OpenReplacing(const QString& path, TOtherFiles others, QByteArray& target, QByteArray& temporary, int& fd) {
  target = NativeFromPath(path);
  if (target.isEmpty() || target.contains('\0')) return veInvalidFileName;
  struct stat st;
  const bool exists = ::stat(target.constData(), &st) == 0;
  if (!exists && errno != ENOENT) return errno;
  if (exists && S_ISDIR(st.st_mode)) return EISDIR;
  if (exists && !S_ISREG(st.st_mode)) {
    if (others == TOtherFiles::Refuse) return NotRegularError(st.st_mode);
    fd = ::open(target.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    return fd < 0 ? errno : 0;
  }
  if (exists) {
    char* real = ::realpath(target.constData(), nullptr);
    if (!real) return errno;
    target = QByteArray(real);
    ::free(real);
  }
  fd = CreateTemporary(target, temporary);
  if (fd < 0) {
    const int error = -fd;
    fd = -1;
    temporary.clear();  // not this writer's file
    return error;
  }
  if (exists && ::fchmod(fd, st.st_mode & 07777) != 0) return errno;
  return 0;
}

int Replace(const QString& path, QByteArrayView bytes, TOtherFiles others) {
  TReplacingFile file;
  file.Open(path, others == TOtherFiles::Refuse);
  file.Write(bytes);
  return file.Commit();
}

}  // namespace

QByteArray TemporaryName(QByteArrayView name, QByteArrayView suffix, qsizetype nameLimit) {
  // Names are bytes to the system, so the cut may split a character; the name only has to
  // show whose temporary file it is.
  const qsizetype kept = std::clamp(nameLimit - suffix.size() - 2, qsizetype(0), name.size());
  return '.' + name.first(kept).toByteArray() + '.' + suffix.toByteArray();
}

TReplacingFile::~TReplacingFile() { Discard(); }

int TReplacingFile::Open(const QString& path, bool regularOnly) {
  Error = OpenReplacing(path, regularOnly ? TOtherFiles::Refuse : TOtherFiles::WriteInto, Target, Temporary, Fd);
  return Error;
}

int TReplacingFile::Write(QByteArrayView bytes) {
  if (Error == 0 && Fd < 0) Error = EBADF;
  if (Error == 0) Error = WriteAll(Fd, bytes);
  return Error;
}

int TReplacingFile::Rewrite(qint64 replaced, QByteArrayView head) {
  if (Error == 0 && (Fd < 0 || Temporary.isEmpty())) Error = EBADF;
  if (Error != 0) return Error;
  if (head.size() == replaced) return Error = WriteAllAt(Fd, head, 0);
  QByteArray rewritten;
  const int fd = CreateTemporary(Target, rewritten);
  if (fd < 0) return Error = -fd;
  struct stat st;
  Error = ::fstat(Fd, &st) != 0 ? errno : 0;
  if (Error == 0 && ::fchmod(fd, st.st_mode & 07777) != 0) Error = errno;
  if (Error == 0) Error = WriteAll(fd, head);
  if (Error == 0) Error = CopyRest(Fd, off_t(replaced), fd);
  if (Error != 0) {
    ::close(fd);
    ::unlink(rewritten.constData());
    return Error;
  }
  // The new file takes the old one's part; the old one goes.
  ::close(Fd);
  ::unlink(Temporary.constData());
  Fd = fd;
  Temporary = rewritten;
  return 0;
}

int TReplacingFile::Commit() {
  if (Error == 0 && Fd < 0) Error = EBADF;
  if (Error != 0) return Error;
  // Only what reached the disk counts as saved.
  if (!Temporary.isEmpty() && ::fsync(Fd) != 0) Error = errno;
  if (::close(Fd) != 0 && Error == 0) Error = errno;
  Fd = -1;
  if (Error == 0 && !Temporary.isEmpty() && ::rename(Temporary.constData(), Target.constData()) != 0) Error = errno;
  Committed = Error == 0;
  return Error;
}

QString TReplacingFile::WrittenPath() const { return PathFromNative(Temporary.isEmpty() ? Target : Temporary); }

void TReplacingFile::Discard() {
  if (Fd >= 0) ::close(Fd);
  Fd = -1;
  if (!Committed && !Temporary.isEmpty()) ::unlink(Temporary.constData());
}

int ReplaceFileContents(const QString& path, QByteArrayView bytes) {
  return Replace(path, bytes, TOtherFiles::WriteInto);
}

int ReplaceRegularFile(const QString& path, QByteArrayView bytes) { return Replace(path, bytes, TOtherFiles::Refuse); }

}  // namespace velk

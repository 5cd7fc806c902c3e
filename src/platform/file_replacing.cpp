#include "platform/file_replacing.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>

#include "platform/error_text.h"
#include "platform/native_path.h"
#include "platform/removal_on_signal.h"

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

// The folder of `target`, with its last slash; empty for a bare name.
QByteArray FolderOf(const QByteArray& target) { return target.first(target.lastIndexOf('/') + 1); }

// A new name beside `target` that no one else has, made by `make` (which returns 0 or an error
// number, EEXIST to be asked again with another name), and removed by an ending signal.
template <typename Make>
int NameBeside(const QByteArray& target, QByteArray& temporary, TRemovalOnSignal& removal, Make make) {
  const QByteArray folder = FolderOf(target), name = target.sliced(folder.size());
  const qsizetype nameLimit = NameLimit(folder);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QByteArray suffix = QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    temporary = folder + TemporaryName(name, suffix, nameLimit);
    if (const int error = removal.Make(temporary, [&] { return make(temporary); }); error != EEXIST) return error;
  }
  return EEXIST;
}

// A new file for `target` that no one else has, readable too, as Rewrite copies from it, and
// private (0600) until it is put in place. Where the file system allows, it has no name until
// then (`temporary` empty), so a run that is killed leaves nothing behind; else it is a
// temporary file beside the target, which `removal` removes on an ending signal. The
// descriptor, or minus the error number.
int CreateTemporary(const QByteArray& target, TTemporaryNaming naming, QByteArray& temporary,
                    TRemovalOnSignal& removal) {
  temporary.clear();
  const QByteArray folder = FolderOf(target);
  int fd = -1;
  if (naming == TTemporaryNaming::UnnamedWhereAllowed) {
    fd = ::open(folder.isEmpty() ? "." : folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -errno;
  }
  const int error = NameBeside(target, temporary, removal, [&fd](const QByteArray& name) {
    fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    return fd >= 0 ? 0 : errno;
  });
  if (error != 0) temporary.clear();  // not this writer's file
  return error != 0 ? -error : fd;
}

// The link /proc gives to the open file `fd`.
QByteArray DescriptorLink(int fd) { return "/proc/self/fd/" + QByteArray::number(fd); }

// A name beside `target` for the unnamed file `fd`, in `temporary`: 0 or the error number.
int NameUnnamed(int fd, const QByteArray& target, QByteArray& temporary, TRemovalOnSignal& removal) {
  const QByteArray link = DescriptorLink(fd);
  const int error = NameBeside(target, temporary, removal, [&link](const QByteArray& name) {
    return ::linkat(AT_FDCWD, link.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
  });
  if (error != 0) temporary.clear();
  return error;
}

// The permissions a new file gets: those the process's mask leaves of 0666.
mode_t NewFileMode() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly))
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
      if (line.startsWith("Umask:")) return 0666 & ~mode_t(line.sliced(6).trimmed().toUInt(nullptr, 8));
  // Without /proc the mask is read by setting it, which another thread creating a file at that
  // moment would meet.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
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
// `temporary` the name of the file written meanwhile (empty when it has none, or when `target`
// is written into: then `beside` is false), `mode` the permissions it gets when put in place.
int OpenReplacing(const QString& path, TOtherFiles others, TTemporaryNaming naming, QByteArray& target,
                  QByteArray& temporary, TRemovalOnSignal& removal, bool& beside, mode_t& mode, int& fd) {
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
  fd = CreateTemporary(target, naming, temporary, removal);
  if (fd < 0) {
    const int error = -fd;
    fd = -1;
    return error;
  }
  beside = true;
  mode = exists ? st.st_mode & 07777 : NewFileMode();
  return 0;
}

// Removes the temporary file `name`, if it has one, and no longer for an ending signal to remove.
void Remove(const QByteArray& name, TRemovalOnSignal& removal) {
  if (!name.isEmpty()) removal.End([&name] { return ::unlink(name.constData()) == 0 || errno == ENOENT ? 0 : errno; });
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

int TReplacingFile::Open(const QString& path, bool regularOnly, TTemporaryNaming naming) {
  Naming = naming;
  Error = OpenReplacing(path, regularOnly ? TOtherFiles::Refuse : TOtherFiles::WriteInto, Naming, Target, Temporary,
                        Removal, Beside, Mode, Fd);
  return Error;
}

int TReplacingFile::Write(QByteArrayView bytes) {
  if (Error == 0 && Fd < 0) Error = EBADF;
  if (Error == 0) Error = WriteAll(Fd, bytes);
  return Error;
}

int TReplacingFile::Rewrite(qint64 replaced, QByteArrayView head) {
  if (Error == 0 && (Fd < 0 || !Beside)) Error = EBADF;
  if (Error != 0) return Error;
  if (head.size() == replaced) return Error = WriteAllAt(Fd, head, 0);
  QByteArray rewritten;
  TRemovalOnSignal rewrittenRemoval;
  const int fd = CreateTemporary(Target, Naming, rewritten, rewrittenRemoval);
  if (fd < 0) return Error = -fd;
  Error = WriteAll(fd, head);
  if (Error == 0) Error = CopyRest(Fd, off_t(replaced), fd);
  if (Error != 0) {
    ::close(fd);
    Remove(rewritten, rewrittenRemoval);
    return Error;
  }
  // The new file takes the old one's part; the old one goes.
  ::close(Fd);
  Remove(Temporary, Removal);
  Removal.Swap(rewrittenRemoval);
  Fd = fd;
  Temporary = rewritten;
  return 0;
}

int TReplacingFile::Commit() {
  if (Error == 0 && Fd < 0) Error = EBADF;
  if (Error != 0) return Error;
  // Only what reached the disk counts as saved, and only then are others let read it.
  if (Beside && ::fsync(Fd) != 0) Error = errno;
  if (Error == 0 && Beside && ::fchmod(Fd, Mode) != 0) Error = errno;
  // A file with no name gets one beside the target first: a link cannot replace a file.
  if (Error == 0 && Beside && Temporary.isEmpty()) Error = NameUnnamed(Fd, Target, Temporary, Removal);
  if (::close(Fd) != 0 && Error == 0) Error = errno;
  Fd = -1;
  // Once in place, the file is no longer the one an ending signal removes.
  if (Error == 0 && Beside)
    Error = Removal.End([this] { return ::rename(Temporary.constData(), Target.constData()) == 0 ? 0 : errno; });
  Committed = Error == 0;
  return Error;
}

QString TReplacingFile::WrittenPath() const {
  if (!Beside) return PathFromNative(Target);
  return PathFromNative(Temporary.isEmpty() && Fd >= 0 ? DescriptorLink(Fd) : Temporary);
}

void TReplacingFile::Discard() {
  if (Fd >= 0) ::close(Fd);
  Fd = -1;
  if (!Committed) Remove(Temporary, Removal);
}

int ReplaceFileContents(const QString& path, QByteArrayView bytes) {
  return Replace(path, bytes, TOtherFiles::WriteInto);
}

int ReplaceRegularFile(const QString& path, QByteArrayView bytes) { return Replace(path, bytes, TOtherFiles::Refuse); }

}  // namespace velk

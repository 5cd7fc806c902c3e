#include "platform/resolved_folder.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringList>

#include "platform/native_path.h"

namespace velk {
namespace {

// "/proc/PID/fd/" or "/proc/PID/task/TID/fd/", resolved: where a process's descriptors are.
bool IsDescriptorFolder(const QString& resolved) {
  const QStringList steps = resolved.split(u'/', Qt::SkipEmptyParts);
  return steps.value(0) == u"proc" && steps.last() == u"fd" &&
         (steps.size() == 3 || (steps.size() == 5 && steps[2] == u"task"));
}

// The target of the link `path`, or nothing when `path` is no link.
QString LinkTarget(const QString& path) {
  char target[PATH_MAX];
  const ssize_t n = ::readlink(NativeFromPath(path).constData(), target, sizeof target);
  return n > 0 && size_t(n) < sizeof target ? PathFromNative(QByteArrayView(target, n)) : QString();
}

// As many links as the system follows in one path.
constexpr int kMostLinks = 40;

}  // namespace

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

int ResolvedPath(const QString& path, QString& resolved) {
  const QByteArray native = NativeFromPath(path);
  if (native.contains('\0')) return ENOENT;
  char* real = ::realpath(native.constData(), nullptr);
  if (!real) return errno;
  resolved = PathFromNative(real);
  ::free(real);
  return 0;
}

bool IsDescriptorPath(const QString& path) {
  QString current = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    const qsizetype slash = current.lastIndexOf(u'/');
    const QString folder = ResolvedFolder(current.left(slash + 1));
    if (folder.isEmpty()) return false;
    if (IsDescriptorFolder(folder)) return true;
    // /dev/stdin is a link into /proc/self/fd; the descriptor's own link is never followed.
    const QString target = LinkTarget(folder + current.mid(slash + 1));
    if (target.isEmpty()) return false;
    current = target.startsWith(u'/') ? target : folder + target;
  }
  return false;
}

}  // namespace velk

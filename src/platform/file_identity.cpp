/*
 * Identifies files by device and inode from stat or fstat; IsSameFile compares two such
 * identities.
 */
#include "platform/file_identity.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/native_path.h"

namespace velk {
namespace {

TFileId IdOf(const struct stat& st) { return {uint64_t(st.st_dev), uint64_t(st.st_ino)}; }

}  // namespace

bool IdentifyFile(const QString& path, TFileId& id) { return IdentifyFileOrError(path, id) == 0; }

int IdentifyFileOrError(const QString& path, TFileId& id) {
  const QByteArray native = NativeFromPath(path);
  // A path with no native form names nothing, reported as ENOENT.
  if (native.isEmpty()) return ENOENT;
  // A zero byte would cut the name short for stat, so it is refused.
  if (native.contains('\0')) return EINVAL;
  struct stat st;
  // stat follows links, so a link and its target share one identity.
  if (::stat(native.constData(), &st) != 0) return errno;
  id = IdOf(st);
  return 0;
}

bool IdentifyStandardInput(TFileId& id) {
  struct stat st;
  if (::fstat(STDIN_FILENO, &st) != 0) return false;
  id = IdOf(st);
  return true;
}

bool IsSameFile(const QString& a, const QString& b) {
  TFileId first, second;
  return IdentifyFile(a, first) && IdentifyFile(b, second) && first == second;
}

}  // namespace velk

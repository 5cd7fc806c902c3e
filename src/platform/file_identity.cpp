#include "platform/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/native_path.h"

namespace velk {
namespace {

TFileId IdOf(const struct stat& st) { return {uint64_t(st.st_dev), uint64_t(st.st_ino)}; }

}  // namespace

bool IdentifyFile(const QString& path, TFileId& id) {
  const QByteArray native = NativeFromPath(path);
  struct stat st;
  if (native.isEmpty() || native.contains('\0') || ::stat(native.constData(), &st) != 0) return false;
  id = IdOf(st);
  return true;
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

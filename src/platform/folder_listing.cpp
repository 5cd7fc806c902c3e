/*
 * Answers what a path is with stat and lstat, and lists a folder with readdir; each path becomes
 * native bytes first and each listed name turns back, so names that are not valid UTF-8 survive.
 */
#include "platform/folder_listing.h"

#include <dirent.h>
#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include "platform/native_path.h"

namespace velk {

bool IsFolder(const QString& path, TFileId& id) {
  const QByteArray native = NativeFromPath(path);
  struct stat st;
  // A zero byte would end the C string early and name another path, so such a path counts as no
  // folder.
  if (native.contains('\0') || ::stat(native.constData(), &st) != 0) return false;
  id = {uint64_t(st.st_dev), uint64_t(st.st_ino)};
  return S_ISDIR(st.st_mode);
}

bool IsSymbolicLink(const QString& path) {
  const QByteArray native = NativeFromPath(path);
  struct stat st;
  return !native.contains('\0') && ::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

int ListFolder(const QString& folder, std::vector<TFolderEntry>& entries) {
  DIR* dir = ::opendir(NativeFromPath(folder).constData());
  if (!dir) return errno;
  int error = 0;
  for (;;) {
    errno = 0;  // readdir tells its end from an error only through errno
    const dirent* entry = ::readdir(dir);
    if (!entry) {
      error = errno;
      break;
    }
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
    // d_type is DT_UNKNOWN where the file system does not fill it in, and a link may lead to a
    // folder, so both are left for IsFolder.
    const bool mayBeFolder = entry->d_type == DT_DIR || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
    entries.push_back(
        {PathFromNative(QByteArrayView(entry->d_name, qsizetype(strlen(entry->d_name)))), mayBeFolder, entry->d_ino});
  }
  ::closedir(dir);
  // The folder is closed after an error too; error stays 0 when readdir simply ran out of entries.
  return error;
}

}  // namespace velk

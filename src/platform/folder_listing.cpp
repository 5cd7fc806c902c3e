#include "platform/folder_listing.h"

#include <dirent.h>
#include <string.h>
#include <sys/stat.h>

#include "platform/native_path.h"

namespace velk {

bool IsFolder(const QString& path, TFolderId& id) {
  struct stat st;
  if (::stat(NativeFromPath(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  id = {uint64_t(st.st_dev), uint64_t(st.st_ino)};
  return true;
}

bool ListFolder(const QString& folder, std::vector<QString>& names) {
  DIR* dir = ::opendir(NativeFromPath(folder).constData());
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir)) {
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
    names.push_back(PathFromNative(QByteArrayView(entry->d_name, qsizetype(strlen(entry->d_name)))));
  }
  ::closedir(dir);
  return true;
}

}  // namespace velk

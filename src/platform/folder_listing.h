#pragma once
// Folders: what a path is, and the names a folder holds.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace velk {

struct TFolderId {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  bool operator==(const TFolderId&) const = default;
};

// True when `path` names a folder (links followed); `id` then tells the folder apart from
// every other, whatever path reaches it.
bool IsFolder(const QString& path, TFolderId& id);

struct TFolderIdHash {
  size_t operator()(const TFolderId& id) const noexcept { return std::hash<uint64_t>()(id.Inode * 31 + id.Device); }
};

// An entry of a folder, and whether the listing alone tells that it is no folder.
struct TFolderEntry {
  QString Name;
  // True for entries the listing reports as folders, links or of unknown kind: only these need
  // asking about (IsFolder); the rest are files, pipes, devices or sockets.
  bool MayBeFolder = true;
};

// Appends the entries of `folder` in the order the file system returns them, without "." and
// "..". 0, or the error code when the folder cannot be read (then the entries read before
// the error are kept).
int ListFolder(const QString& folder, std::vector<TFolderEntry>& entries);

}  // namespace velk

#pragma once
// Folders: what a path is, and the names a folder holds.

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/file_identity.h"

namespace velk {

// True when `path` names a folder (links followed). `id` tells what it names apart from every
// other file, whatever path reaches it; it is set whenever the path names something.
bool IsFolder(const QString& path, TFileId& id);

// True when `path` itself is a symbolic link, whatever it leads to.
bool IsSymbolicLink(const QString& path);

// An entry of a folder, and whether the listing alone tells that it is no folder.
struct TFolderEntry {
  QString Name;
  // True for entries the listing reports as folders, links or of unknown kind: only these need
  // asking about (IsFolder); the rest are files, pipes, devices or sockets.
  bool MayBeFolder = true;
  uint64_t Inode = 0;  // as the listing reports it
};

// Appends the entries of `folder` in the order the file system returns them, without "." and
// "..". 0, or the error code when the folder cannot be read (then the entries read before
// the error are kept).
int ListFolder(const QString& folder, std::vector<TFolderEntry>& entries);

}  // namespace velk

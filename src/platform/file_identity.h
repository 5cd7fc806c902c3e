#pragma once
// What makes a file the same file, whatever path or link reaches it: its device and inode.

#include <QString>
#include <cstdint>
#include <functional>

namespace velk {

struct TFileId {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  bool operator==(const TFileId&) const = default;
};

struct TFileIdHash {
  size_t operator()(const TFileId& id) const noexcept { return std::hash<uint64_t>()(id.Inode * 31 + id.Device); }
};

// The identity of what `path` names, links followed; false when it names nothing that exists.
bool IdentifyFile(const QString& path, TFileId& id);
// The same, saying why not: 0, or the system's error code (ENOENT where nothing has the name).
int IdentifyFileOrError(const QString& path, TFileId& id);
// The identity of what standard input is; false when it is closed.
bool IdentifyStandardInput(TFileId& id);

// True when both paths name one existing file (hard links and links to it included).
bool IsSameFile(const QString& a, const QString& b);

}  // namespace velk

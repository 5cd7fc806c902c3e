#pragma once
// What kind of storage holds a file, and how many reads the read-ahead keeps in flight on it.

#include <sys/types.h>

#include <QString>
#include <string>

namespace velk {

enum class TStorageKind {
  Rotational,  // a spinning disk: parallel reads only add seeks
  SolidState,  // serves many requests at once
  Memory,      // tmpfs and kernel file systems: nothing to read ahead
  Unknown,     // no block device to ask (network and union file systems, a missing entry)
};

// The kind of the block device `device` as the tree at `sysRoot` (normally "/sys") describes it.
// A partition is judged by its disk. A virtual disk (virtio, Xen) is judged solid-state: its
// rotational flag is the host's default, not a property of the storage behind it, and
// parallel reads serve it faster.
TStorageKind StorageKindOfDevice(const std::string& sysRoot, dev_t device);

// The kind of the storage holding `path`; Unknown when it cannot be told.
TStorageKind StorageKindOf(const QString& path);

// Reads kept in flight ahead of the workers: none in memory, one stream in order on a
// rotational disk, many elsewhere.
int ReadAheadDepth(TStorageKind kind);

}  // namespace velk

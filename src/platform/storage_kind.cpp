/*
 * Sorts the storage a path lives on into kinds and turns each kind into how many reads run ahead.
 * File systems held in memory are recognised first from the type statfs reports; otherwise the
 * device holding the file is looked up under /sys/dev/block, and its queue's rotational flag
 * decides between a spinning and a solid-state disk. Any step that fails gives Unknown, which is
 * read like solid state.
 */
#include "platform/storage_kind.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

#include <climits>
#include <cstdlib>
#include <fstream>

#include "platform/native_path.h"

namespace velk {
namespace {

// Enough requests to keep a solid-state or network disk busy; more adds threads, not speed.
constexpr int kParallelDepth = 16;

// The first non-blank character of the file; false when it cannot be opened or holds none.
bool ReadFlag(const std::string& file, char& flag) {
  std::ifstream in(file);
  return bool(in >> flag);
}

// A disk behind a virtio or Xen driver reports its rotational flag without spinning, so the flag
// is not trusted there.
bool IsVirtualDisk(const std::string& devicePath) {
  return devicePath.find("/virtio") != std::string::npos || devicePath.find("/xen") != std::string::npos ||
         devicePath.find("/vbd-") != std::string::npos;
}

bool InMemoryFileSystem(const QByteArray& native) {
  struct statfs fs;
  if (::statfs(native.constData(), &fs) != 0) return false;
  switch (fs.f_type) {
    case TMPFS_MAGIC: case RAMFS_MAGIC: case PROC_SUPER_MAGIC: case SYSFS_MAGIC: case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC: case SECURITYFS_MAGIC: case CGROUP_SUPER_MAGIC: case CGROUP2_SUPER_MAGIC:
    case EFIVARFS_MAGIC: case BPF_FS_MAGIC: case PSTOREFS_MAGIC:
      return true;
    default:
      return false;
  }
}

}  // namespace

// For device 8:1 the entry is "/sys/dev/block/8:1". Realpath follows that link to the device's own
// folder, so "/.." can reach a partition's disk. A flag of '1' on a disk that is not virtual gives
// Rotational; any other character gives SolidState.
TStorageKind StorageKindOfDevice(const std::string& sysRoot, dev_t device) {
  const std::string entry =
      sysRoot + "/dev/block/" + std::to_string(major(device)) + ":" + std::to_string(minor(device));
  char resolved[PATH_MAX];
  if (::realpath(entry.c_str(), resolved) == nullptr) return TStorageKind::Unknown;
  const std::string devicePath = resolved;
  char flag = 0;
  // A partition has no queue of its own: its disk is the folder above it.
  if (!ReadFlag(devicePath + "/queue/rotational", flag) && !ReadFlag(devicePath + "/../queue/rotational", flag))
    return TStorageKind::Unknown;
  if (flag == '1' && !IsVirtualDisk(devicePath)) return TStorageKind::Rotational;
  return TStorageKind::SolidState;
}

TStorageKind StorageKindOf(const QString& path) {
  const QByteArray native = NativeFromPath(path);
  if (native.contains('\0')) return TStorageKind::Unknown;
  if (InMemoryFileSystem(native)) return TStorageKind::Memory;
  struct stat st;
  if (::stat(native.constData(), &st) != 0) return TStorageKind::Unknown;
  // A block device hashed as a file is its own storage.
  return StorageKindOfDevice("/sys", S_ISBLK(st.st_mode) ? st.st_rdev : st.st_dev);
}

// Memory gets 0 reads ahead and a spinning disk gets 1, while solid-state and unknown storage get
// 16.
int ReadAheadDepth(TStorageKind kind) {
  switch (kind) {
    case TStorageKind::Memory: return 0;
    case TStorageKind::Rotational: return 1;
    case TStorageKind::SolidState: case TStorageKind::Unknown: return kParallelDepth;
  }
  // Reached only for a value outside the listed kinds.
  return kParallelDepth;
}

}  // namespace velk

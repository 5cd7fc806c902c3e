/*
 * Tests how storage is classed and how far reads run ahead for each class. A fake /sys tree, built
 * in a temporary folder, gives StorageKindOfDevice disks and partitions by device number, each
 * with a chosen rotational flag, so the device cases need no real hardware. The read-ahead depth
 * is checked once per kind. StorageKindOf is tried on real paths: a tmpfs file, a /proc file, a
 * missing file and a name that cannot be passed to the system.
 */
#include "platform/storage_kind.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <linux/magic.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "support/temp_files.h"

namespace velk {
namespace {

// A block-device tree laid out as the kernel lays out /sys: /sys/dev/block/MAJ:MIN links into
// /sys/devices, where a partition sits in its disk's folder.
class TFakeSys {
 public:
  // The fake tree's root as a std::string, the form StorageKindOfDevice takes it in.
  std::string Root() const { return Folder.PathOf(QString()).toStdString(); }
  // A whole disk: its queue/rotational file holds `rotational` exactly as given, so an empty value
  // leaves the flag unreadable. Its device number is then linked to its folder.
  void Disk(const QString& devicePath, const char* deviceNumber, const QByteArray& rotational) {
    Folder.Write(QStringLiteral("devices/%1/queue/rotational").arg(devicePath), rotational);
    Link(devicePath, deviceNumber);
  }
  // A partition gets a folder inside its disk's folder but no queue of its own, so the test shows
  // whether its kind is taken from the disk above it.
  void Partition(const QString& devicePath, const char* deviceNumber) {
    Folder.MakeFolder(QStringLiteral("devices/") + devicePath);
    Link(devicePath, deviceNumber);
  }

 private:
  // Makes dev/block/MAJ:MIN a relative link two levels up into devices, as the kernel does.
  // ASSERT_EQ in a void helper only returns from the helper, and the failed link is still recorded
  // as a test failure.
  void Link(const QString& devicePath, const char* deviceNumber) {
    Folder.MakeFolder(QStringLiteral("dev/block"));
    const QString target = QStringLiteral("../../devices/") + devicePath;
    ASSERT_EQ(::symlink(target.toUtf8().constData(),
                        Folder.PathOf(QStringLiteral("dev/block/") + QLatin1String(deviceNumber)).toUtf8().constData()),
              0);
  }
  test::TTempFolder Folder;
};

TEST(StorageKind, DevicesAsTheKernelDescribesThem) {
  TFakeSys sys;
  sys.Disk("pci0/ata1/block/sda", "8:0", "1\n");
  sys.Partition("pci0/ata1/block/sda/sda2", "8:2");
  sys.Disk("pci0/nvme/block/nvme0n1", "259:0", "0\n");
  sys.Partition("pci0/nvme/block/nvme0n1/nvme0n1p1", "259:1");
  sys.Disk("pci0/0000:00:02.0/virtio1/block/vda", "254:0", "1\n");
  sys.Disk("vbd-51712/block/xvda", "202:0", "1\n");
  sys.Disk("virtual/block/broken", "9:0", "");
  const struct {
    unsigned Major, Minor;
    TStorageKind Kind;
  } cases[] = {
      {8, 0, TStorageKind::Rotational},   {8, 2, TStorageKind::Rotational},  // a partition follows its disk
      {259, 0, TStorageKind::SolidState}, {259, 1, TStorageKind::SolidState},
      {254, 0, TStorageKind::SolidState},  // a virtio disk's rotational flag means nothing
      {202, 0, TStorageKind::SolidState},  // nor does a Xen one's
      {9, 0, TStorageKind::Unknown},       // an unreadable flag
      {0, 42, TStorageKind::Unknown},      // no entry: a network or union file system
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Major << ':' << c.Minor);
    // makedev builds the dev_t from major and minor; 8:2 has no rotational file of its own and is
    // expected to read as 8:0 does.
    EXPECT_EQ(StorageKindOfDevice(sys.Root(), makedev(c.Major, c.Minor)), c.Kind);
  }
}

TEST(StorageKind, DepthPerKind) {
  const struct {
    TStorageKind Kind;
    int Depth;
  } cases[] = {
      {TStorageKind::Memory, 0}, {TStorageKind::Rotational, 1}, {TStorageKind::SolidState, 16}, {TStorageKind::Unknown, 16}};
  for (const auto& c : cases) EXPECT_EQ(ReadAheadDepth(c.Kind), c.Depth) << int(c.Kind);
}

TEST(StorageKind, FilesInMemoryAndMissingFiles) {
  struct statfs fs;
  // Skips unless /dev/shm really is tmpfs, since only then is a file there known to be held in
  // memory.
  if (::statfs("/dev/shm", &fs) != 0 || fs.f_type != TMPFS_MAGIC) GTEST_SKIP() << "no tmpfs at /dev/shm";
  // The process id in the name keeps parallel runs from sharing one file.
  const QString path = QStringLiteral("/dev/shm/velk-storage-kind-%1").arg(::getpid());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_EQ(StorageKindOf(path), TStorageKind::Memory);
  file.remove();
  EXPECT_EQ(StorageKindOf(QStringLiteral("/proc/self/status")), TStorageKind::Memory);
  EXPECT_EQ(StorageKindOf(QStringLiteral("/no/such/velk/file")), TStorageKind::Unknown);
  // The name holds a NUL byte, so no system call can take it, and the expected kind is Unknown
  // rather than some file's.
  EXPECT_EQ(StorageKindOf(QString::fromUtf8("a\0b", 3)), TStorageKind::Unknown);
}

}  // namespace
}  // namespace velk

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QTimeZone>
#include <cerrno>

#include "platform/error_text.h"
#include "platform/native_path.h"
#include "platform/readable_file.h"
#include "support/temp_files.h"

namespace velk {
namespace {

TEST(ReadableFile, ReadsInFullBlocksThenReportsTheEnd) {
  test::TTempFolder dir;
  const QString path = dir.Write(u"f.bin"_qs, QByteArray(10, 'x'));
  TReadableFile file;
  ASSERT_EQ(file.Open(path), 0);
  uint8_t buffer[4];
  EXPECT_EQ(file.Read(buffer, 4), 4);
  EXPECT_EQ(file.Read(buffer, 4), 4);
  EXPECT_EQ(file.Read(buffer, 4), 2);
  EXPECT_EQ(file.Read(buffer, 4), 0);
  EXPECT_EQ(file.Position(), 10);
}

// A file read again from its start gives the same bytes and counts them once; a write since
// it was opened shows after the second reading too, where opening it again would hide it.
TEST(ReadableFile, ARewoundFileIsReadAgainAsTheFileItOpened) {
  test::TTempFolder dir;
  const QString path = dir.Write(u"f.bin"_qs, QByteArray("0123456789"));
  TReadableFile file;
  ASSERT_EQ(file.Open(path), 0);
  uint8_t buffer[16];
  ASSERT_EQ(file.Read(buffer, 16), 10);
  ASSERT_EQ(file.Rewind(), 0);
  ASSERT_EQ(file.Read(buffer, 16), 10);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer), 10), "0123456789");
  EXPECT_EQ(file.Position(), 10);
  EXPECT_FALSE(file.ChangedSinceOpen());

  QFile appended(path);
  ASSERT_TRUE(appended.open(QIODevice::Append));
  appended.write("abc");
  appended.close();
  ASSERT_EQ(file.Rewind(), 0);
  EXPECT_EQ(file.Read(buffer, 16), 13);
  EXPECT_TRUE(file.ChangedSinceOpen());
}

// Threads share one open file: each reads where it is told, and the bytes they read together
// count as read for the version check afterwards.
TEST(ReadableFile, ReadsAtAnyOffsetAndCountsWhatTheThreadsRead) {
  test::TTempFolder dir;
  const QString path = dir.Write(u"f.bin"_qs, QByteArray("0123456789"));
  TReadableFile file;
  ASSERT_EQ(file.Open(path), 0);
  uint8_t buffer[4];
  EXPECT_EQ(file.ReadAt(buffer, 4, 6), 4);
  EXPECT_EQ(QByteArrayView(buffer, 4), "6789");
  EXPECT_EQ(file.ReadAt(buffer, 4, 8), 2);  // short only at the end
  EXPECT_EQ(file.ReadAt(buffer, 4, 10), 0);
  EXPECT_EQ(file.ReadAt(buffer, 3, 0), 3);
  EXPECT_EQ(QByteArrayView(buffer, 3), "012");
  file.ReadThroughAt(10);
  EXPECT_EQ(file.Position(), 10);
  EXPECT_FALSE(file.ChangedSinceOpen());

  TReadableFile shrunk;
  ASSERT_EQ(shrunk.Open(path), 0);
  ASSERT_EQ(::truncate(NativeFromPath(path).constData(), 5), 0);
  EXPECT_EQ(shrunk.ReadAt(buffer, 4, 4), 1);
  shrunk.ReadThroughAt(5);
  EXPECT_TRUE(shrunk.ChangedSinceOpen());
}

TEST(ReadableFile, RefusesWhatHasNoContentsToHash) {
  test::TTempFolder dir;
  const QString fifo = dir.PathOf(u"fifo"_qs);
  ASSERT_EQ(mkfifo(NativeFromPath(fifo).constData(), 0600), 0);
  const QString socketPath = dir.PathOf(u"sock"_qs);
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  strncpy(address.sun_path, NativeFromPath(socketPath).constData(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  struct Case { QString path; int error; };
  const Case cases[] = {
      {dir.PathOf(u"missing"_qs), ENOENT},
      {dir.MakeFolder(u"folder"_qs), EISDIR},
      {fifo, veNamedPipe},  // opening must not wait for a writer
      {socketPath, veSocket},
      {u"/dev/zero"_qs, veCharacterDevice},  // would never end
      {dir.Write(u"victim"_qs, QByteArray("x")) + QChar(0) + u"junk"_qs, veInvalidFileName},
      {dir.Write(u"file"_qs, QByteArray("x")) + u"/"_qs, ENOTDIR},
  };
  for (const Case& c : cases) {
    TReadableFile file;
    EXPECT_EQ(file.Open(c.path), c.error) << c.path.toStdString();
  }
  ::close(s);
}

// The kernel refuses a 4 MiB read of a /proc/sys file for want of memory; other kernel files
// report sizes (0, a page) that are not their lengths, and are no changed files for that.
TEST(ReadableFile, KernelFilesAreReadWhole) {
  struct Case { QString path; QByteArray start; };
  const Case cases[] = {
      {u"/proc/sys/kernel/ostype"_qs, "Linux\n"},
      {u"/proc/self/status"_qs, "Name:"},
      {u"/sys/kernel/mm/transparent_hugepage/enabled"_qs, ""},
  };
  std::vector<uint8_t> block(size_t(4) << 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    if (!QFile::exists(c.path)) continue;
    TReadableFile file;
    ASSERT_EQ(file.Open(c.path), 0);
    EXPECT_FALSE(file.SizeIsLength());  // nothing may map it or read it by its size
    const int64_t got = file.Read(block.data(), block.size());
    ASSERT_GT(got, 0);
    EXPECT_TRUE(QByteArrayView(block.data(), got).startsWith(c.start));
    EXPECT_EQ(file.Read(block.data(), block.size()), 0);
    EXPECT_FALSE(file.ChangedSinceOpen());
  }
  test::TTempFolder dir;
  TReadableFile file;
  ASSERT_EQ(file.Open(dir.Write(u"f"_qs, QByteArray("x"))), 0);
  EXPECT_TRUE(file.SizeIsLength());
}

TEST(ReadableFile, UnreadableFileGivesPermissionDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  test::TTempFolder dir;
  const QString path = dir.Write(u"secret"_qs, QByteArray("x"));
  ASSERT_EQ(chmod(NativeFromPath(path).constData(), 0), 0);
  TReadableFile file;
  EXPECT_EQ(file.Open(path), EACCES);
}

TEST(ReadableFile, AttributesOfFilesAndFolders) {
  test::TTempFolder dir;
  const QString path = dir.Write(u"f"_qs, QByteArray(1234, 'x'));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc()), QFileDevice::FileModificationTime));
  f.close();
  TFileAttributes a;
  ASSERT_TRUE(ReadPathAttributes(path, a));
  EXPECT_EQ(a.Size, 1234);
  EXPECT_EQ(a.Modified, FileTimeFromUnix(1700000000));
  ASSERT_TRUE(ReadPathAttributes(dir.MakeFolder(u"d"_qs), a));
  EXPECT_EQ(a.Size, 0);  // a folder has no size of its own
  EXPECT_NE(a.Modified, 0u);
  EXPECT_FALSE(ReadPathAttributes(dir.PathOf(u"none"_qs), a));
}

TEST(ReadableFile, LastWriteTimeInWholeSecondsSince1601) {
  EXPECT_EQ(FileTimeFromUnix(0), 116444736000000000u);
  EXPECT_EQ(FileTimeFromUnix(1), 116444736010000000u);
  EXPECT_EQ(FileTimeFromUnix(-11644473600), 0u);
  EXPECT_EQ(FileTimeFromUnix(-11644473601), 0u);  // before 1601: unknown
}

}  // namespace
}  // namespace velk

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "lists/save_file.h"
#include "platform/error_text.h"
#include "platform/file_replacing.h"
#include "platform/native_path.h"
#include "support/held_fifo.h"
#include "support/temp_files.h"

namespace velk {
namespace {

QByteArray Contents(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll();
}

mode_t ModeOf(const QString& path, bool follow = true) {
  struct stat st {};
  const QByteArray native = NativeFromPath(path);
  EXPECT_EQ(follow ? stat(native.constData(), &st) : lstat(native.constData(), &st), 0);
  return st.st_mode;
}

TEST(SaveFile, ReplacesWholeAndLeavesNothingBehind) {
  test::TTempFolder dir;
  const QString path = dir.Write(u"list.sha256"_qs, QByteArray("an older and longer list\r\n"));
  ASSERT_EQ(chmod(NativeFromPath(path).constData(), 0640), 0);
  EXPECT_EQ(SaveFileReplacing(path, "new\r\n"), QString());
  EXPECT_EQ(Contents(path), QByteArray("new\r\n"));
  EXPECT_EQ(ModeOf(path) & 07777, 0640u);  // the old file's permissions stay
  EXPECT_EQ(QDir(dir.PathOf({})).entryList(QDir::Files | QDir::Hidden), QStringList{u"list.sha256"_qs});

  // A link to a list stays a link; the list it points at is replaced.
  const QString link = dir.PathOf(u"link.sha256"_qs);
  ASSERT_EQ(symlink(NativeFromPath(path).constData(), NativeFromPath(link).constData()), 0);
  EXPECT_EQ(SaveFileReplacing(link, "newer\r\n"), QString());
  EXPECT_TRUE(S_ISLNK(ModeOf(link, false)));
  EXPECT_EQ(Contents(path), QByteArray("newer\r\n"));
}

// The temporary file's name would pass the system's 255-byte limit for these names: it is cut.
TEST(SaveFile, LongestNamesAreSaved) {
  test::TTempFolder dir;
  for (const int length : {240, 241, 242, 250, 255}) {
    SCOPED_TRACE(length);
    // Two bytes per character, so a cut can fall inside one.
    const QString name = QString(length / 2, QChar(0x00E9)) + QString(length % 2, u'x');
    ASSERT_EQ(NativeFromPath(name).size(), length);
    const QString path = dir.PathOf(name);
    EXPECT_EQ(SaveFileReplacing(path, "new\r\n"), QString());
    EXPECT_EQ(SaveFileReplacing(path, "replaced\r\n"), QString());
    EXPECT_EQ(Contents(path), QByteArray("replaced\r\n"));
    EXPECT_EQ(QDir(dir.PathOf({})).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    ASSERT_TRUE(QFile::remove(path));
  }
}

TEST(SaveFile, TemporaryNamesKeepTheNamesStart) {
  EXPECT_EQ(TemporaryName("list.sha256", "k3x9", 255), QByteArray(".list.sha256.k3x9"));
  const QByteArray longest(255, 'n');
  const QByteArray cut = TemporaryName(longest, "k3x9", 255);
  EXPECT_EQ(cut.size(), 255);
  EXPECT_EQ(cut, '.' + longest.first(249) + ".k3x9");
  EXPECT_EQ(TemporaryName(longest, "k3x9", 100).size(), 100);  // a smaller file system limit
}

TEST(SaveFile, FailuresComeWithTheSystemsMessage) {
  test::TTempFolder dir;
  const QString inMissingFolder = dir.PathOf(u"missing/list.sha256"_qs);
  EXPECT_EQ(SaveFileReplacing(inMissingFolder, "x"), ErrorText(ENOENT));
  EXPECT_FALSE(QFile::exists(inMissingFolder));
  // A folder in the way is not replaced.
  const QString folder = dir.MakeFolder(u"taken.sha256"_qs);
  EXPECT_EQ(SaveFileReplacing(folder, "x"), ErrorText(EISDIR));
  EXPECT_TRUE(QDir(folder).exists());
  // A full device: the system's own words, not "Unknown error".
  const QString full = dir.FullDevice();
  ASSERT_FALSE(full.isEmpty());
  EXPECT_EQ(SaveFileReplacing(full, "x"), ErrorText(ENOSPC));
  EXPECT_TRUE(S_ISCHR(ModeOf(full)));
}

// A pipe or a device is written into, as a shell redirection does, and never replaced.
TEST(SaveFile, PipesAndDevicesAreWrittenIntoNotReplaced) {
  test::TTempFolder dir;
  test::THeldFifo fifo(dir.PathOf(u"fifo"_qs));
  EXPECT_EQ(SaveFileReplacing(fifo.Path, "through the pipe\r\n"), QString());
  EXPECT_EQ(fifo.Written(), QByteArray("through the pipe\r\n"));
  EXPECT_TRUE(S_ISFIFO(ModeOf(fifo.Path)));
}

}  // namespace
}  // namespace velk

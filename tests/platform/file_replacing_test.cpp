#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "platform/error_text.h"
#include "platform/file_replacing.h"
#include "platform/native_path.h"
#include "support/held_fifo.h"
#include "support/temp_files.h"

namespace velk {
namespace {

QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ReplaceRegularFile, WritesRegularFilesAndNewNames) {
  test::TTempFolder dir;
  const QString old = dir.Write(u"velk.cfg"_qs, QByteArray("old settings"));
  EXPECT_EQ(ReplaceRegularFile(old, "new"), 0);
  EXPECT_EQ(Contents(old), QByteArray("new"));
  const QString fresh = dir.PathOf(u"fresh.cfg"_qs);
  EXPECT_EQ(ReplaceRegularFile(fresh, "first"), 0);
  EXPECT_EQ(Contents(fresh), QByteArray("first"));
}

// The test holds the pipe open at both ends, so a wrong open for writing would not wait: it
// would put the bytes into the pipe, which the test then sees.
TEST(ReplaceRegularFile, PipesAndDevicesAreRefusedUnopened) {
  test::TTempFolder dir;
  test::THeldFifo fifo(dir.PathOf(u"fifo.cfg"_qs));
  EXPECT_EQ(ReplaceRegularFile(fifo.Path, "settings"), veNamedPipe);
  EXPECT_EQ(fifo.Written(), QByteArray());
  struct stat st {};
  ASSERT_EQ(stat(NativeFromPath(fifo.Path).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  EXPECT_EQ(ReplaceRegularFile(u"/dev/null"_qs, "settings"), veCharacterDevice);
  EXPECT_EQ(ReplaceRegularFile(dir.MakeFolder(u"folder.cfg"_qs), "settings"), EISDIR);
}

TEST(ReplacingFile, TheOldFileStaysWholeUntilTheCommit) {
  test::TTempFolder dir;
  const QString list = dir.Write(u"list.txt"_qs, QByteArray("old list"));
  ASSERT_EQ(chmod(NativeFromPath(list).constData(), 0640), 0);
  {
    TReplacingFile file;
    ASSERT_EQ(file.Open(list), 0);
    EXPECT_NE(file.WrittenPath(), list);
    EXPECT_EQ(file.Write("first "), 0);
    EXPECT_EQ(file.Write("second"), 0);
    EXPECT_EQ(Contents(list), QByteArray("old list"));
    EXPECT_EQ(Contents(file.WrittenPath()), QByteArray("first second"));
    EXPECT_EQ(file.Commit(), 0);
  }
  EXPECT_EQ(Contents(list), QByteArray("first second"));
  struct stat st {};
  ASSERT_EQ(stat(NativeFromPath(list).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // Ended without a commit, as a run that failed: the old file is kept, the temporary one goes.
  QString temporary;
  {
    TReplacingFile file;
    ASSERT_EQ(file.Open(list), 0);
    file.Write("half");
    temporary = file.WrittenPath();
  }
  EXPECT_EQ(Contents(list), QByteArray("first second"));
  EXPECT_FALSE(QFile::exists(temporary));
  EXPECT_EQ(QDir(dir.PathOf({})).entryList(QDir::Files | QDir::Hidden), QStringList{u"list.txt"_qs});

  // A failed open is the answer of every later call.
  TReplacingFile folder;
  EXPECT_EQ(folder.Open(dir.MakeFolder(u"folder"_qs)), EISDIR);
  EXPECT_EQ(folder.Write("x"), EISDIR);
  EXPECT_EQ(folder.Commit(), EISDIR);
}

TEST(ReplacingFile, AHeaderWrittenLastTakesThePlaceOfTheFirstBytes) {
  test::TTempFolder dir;
  const QString list = dir.Write(u"list.txt"_qs, QByteArray("old"));
  ASSERT_EQ(chmod(NativeFromPath(list).constData(), 0640), 0);
  const QByteArray rest = QByteArray("row\n").repeated(300000);  // more than one copy's buffer
  for (const QByteArray& head : {QByteArray("H9\n"), QByteArray("H10\n"), QByteArray("H\n")}) {
    SCOPED_TRACE(head.constData());
    const QByteArray before = Contents(list);
    TReplacingFile file;
    ASSERT_EQ(file.Open(list), 0);
    ASSERT_TRUE(file.Rewrites());
    file.Write("H0\n");
    file.Write(rest);
    EXPECT_EQ(file.Rewrite(3, head), 0);
    EXPECT_EQ(Contents(file.WrittenPath()), head + rest);
    EXPECT_EQ(file.Write("end"), 0);
    EXPECT_EQ(Contents(list), before);  // kept whole until the commit
    EXPECT_EQ(file.Commit(), 0);
    EXPECT_EQ(Contents(list), head + rest + "end");
    struct stat st {};
    ASSERT_EQ(stat(NativeFromPath(list).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(dir.PathOf({})).entryList(QDir::Files | QDir::Hidden), QStringList{u"list.txt"_qs});
  }

  // A device is written into: what went out cannot be taken back.
  TReplacingFile device;
  ASSERT_EQ(device.Open(u"/dev/null"_qs), 0);
  EXPECT_FALSE(device.Rewrites());
  EXPECT_EQ(device.Rewrite(0, "H"), EBADF);
}

// The file being written is private, and where the file system allows it has no name at all
// until the commit: a run killed meanwhile leaves nothing in the folder.
TEST(ReplacingFile, TheFileBeingWrittenHasNoNameAndIsPrivateUntilTheCommit) {
  test::TTempFolder dir;
  const QByteArray folder = NativeFromPath(dir.PathOf({}));
  const int probe = open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (probe < 0) GTEST_SKIP() << "the file system makes no unnamed files";
  close(probe);
  const QString list = dir.Write(u"list.txt"_qs, QByteArray("old list"));
  ASSERT_EQ(chmod(NativeFromPath(list).constData(), 0604), 0);
  const QString fresh = dir.PathOf(u"fresh.txt"_qs);
  const QStringList before = QDir(dir.PathOf({})).entryList(QDir::Files | QDir::Hidden);
  // A new file's permissions are those the mask leaves.
  struct TMask {
    const mode_t Old = umask(027);
    ~TMask() { umask(Old); }
  } mask;
  for (const QString& target : {list, fresh}) {
    SCOPED_TRACE(target.toStdString());
    for (const bool commit : {false, true}) {
      const QByteArray old = Contents(target);
      {
        TReplacingFile file;
        ASSERT_EQ(file.Open(target), 0);
        EXPECT_EQ(file.Write("new list"), 0);
        EXPECT_EQ(file.Rewrite(3, "NEW!"), 0);  // a header of another length: a second file
        EXPECT_EQ(Contents(file.WrittenPath()), QByteArray("NEW! list"));
        struct stat st {};
        ASSERT_EQ(stat(NativeFromPath(file.WrittenPath()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(QDir(dir.PathOf({})).entryList(QDir::Files | QDir::Hidden), before);
        if (commit) {
          EXPECT_EQ(file.Commit(), 0);
        }
      }
      EXPECT_EQ(Contents(target), commit ? QByteArray("NEW! list") : old);
    }
    struct stat st {};
    ASSERT_EQ(stat(NativeFromPath(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, target == fresh ? 0640u : 0604u) << std::oct << (st.st_mode & 07777);
  }
  EXPECT_EQ(QDir(dir.PathOf({})).entryList(QDir::Files | QDir::Hidden),
            (QStringList{u"fresh.txt"_qs, u"list.txt"_qs}));
}

}  // namespace
}  // namespace velk

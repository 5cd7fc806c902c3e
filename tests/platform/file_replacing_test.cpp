#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace
}  // namespace velk

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "lists/save_file.h"
#include "support/temp_files.h"

namespace velk {
namespace {

TEST(SaveFile, ReplacesWholeAndLeavesNothingBehind) {
  test::TTempFolder dir;
  const QString path = dir.Write(u"list.sha256"_qs, QByteArray("an older and longer list\r\n"));
  EXPECT_EQ(SaveFileReplacing(path, "new\r\n"), QString());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("new\r\n"));
  EXPECT_EQ(QDir(dir.PathOf({})).entryList(QDir::Files), QStringList{u"list.sha256"_qs});
}

TEST(SaveFile, FailuresComeWithTheSystemsMessage) {
  test::TTempFolder dir;
  const QString inMissingFolder = dir.PathOf(u"missing/list.sha256"_qs);
  EXPECT_FALSE(SaveFileReplacing(inMissingFolder, "x").isEmpty());
  EXPECT_FALSE(QFile::exists(inMissingFolder));
  // A folder in the way is not replaced.
  const QString folder = dir.MakeFolder(u"taken.sha256"_qs);
  EXPECT_FALSE(SaveFileReplacing(folder, "x").isEmpty());
  EXPECT_TRUE(QDir(folder).exists());
}

}  // namespace
}  // namespace velk

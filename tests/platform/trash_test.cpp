#include <errno.h>
#include <gtest/gtest.h>

#include <QFile>

#include "platform/error_text.h"
#include "platform/trash.h"
#include "support/temp_files.h"

namespace velk {
namespace {

TEST(Trash, MovesIntoTheUsersTrashEvenBeforeItsFolderExists) {
  test::TTempFolder dir;
  // A user whose data folder does not exist yet: the file must still reach the real trash,
  // not a stray folder beside the program.
  const QString data = dir.PathOf(u"home/.local/share"_qs);
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", data.toUtf8());
  const QString file = dir.Write(u"docs/report.pdf"_qs, QByteArray("pdf"));

  EXPECT_EQ(MoveFileToTrash(file), QString());
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(QFile::exists(data + u"/Trash/files/report.pdf"_qs));

  // A file that is gone stays a failure with a reason.
  EXPECT_FALSE(MoveFileToTrash(dir.PathOf(u"docs/gone.txt"_qs)).isEmpty());
  if (saved.isEmpty())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", saved);
}

// A file on a disk that has no trash folder and cannot get one: /proc stands in for a read-only
// or removable disk, as nothing can be made there and the home trash is on another disk.
TEST(Trash, ADiskWithoutATrashFolderIsSaidSo) {
  test::TTempFolder dir;
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", dir.PathOf(u"share"_qs).toUtf8());
  const QString kept = u"/proc/version"_qs;
  EXPECT_EQ(MoveFileToTrash(kept), u"The file is on a read-only or removable disk without a trash folder"_qs);
  EXPECT_TRUE(QFile::exists(kept));
  if (saved.isEmpty())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", saved);

  // Failures with something to act on keep the system's words.
  EXPECT_EQ(TrashFailureText(ErrorText(EROFS)), TrashFailureText(ErrorText(EXDEV)));
  EXPECT_EQ(TrashFailureText(ErrorText(EACCES)), ErrorText(EACCES));
}

}  // namespace
}  // namespace velk

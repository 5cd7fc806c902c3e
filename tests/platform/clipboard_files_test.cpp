#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>

#include "platform/clipboard_files.h"
#include "support/qt_print.h"

namespace velk {
namespace {

TEST(ClipboardFiles, UrlListsAndGnomeCopies) {
  QMimeData uris;
  uris.setUrls({QUrl::fromLocalFile(u"/a/b c"_qs), QUrl(u"https://example.org/x"_qs),
                QUrl::fromLocalFile(u"/"_qs + QString(5000, u'n')), QUrl::fromLocalFile(u"/d"_qs)});
  EXPECT_TRUE(ClipboardHasFiles(uris));
  EXPECT_EQ(ClipboardFilePaths(uris).Paths, (QStringList{u"/a/b c"_qs, u"/d"_qs}));  // not local: left out
  EXPECT_EQ(ClipboardFilePaths(uris).TooLong, QStringList{u"/"_qs + QString(5000, u'n')});

  QMimeData gnome;
  gnome.setData(u"x-special/gnome-copied-files"_qs, "copy\nfile:///e/f%20g\nfile:///h%FF\n");
  EXPECT_TRUE(ClipboardHasFiles(gnome));
  EXPECT_EQ(ClipboardFilePaths(gnome).Paths, (QStringList{u"/e/f g"_qs, u"/h\xDCFF"_qs}));  // a byte that is no UTF-8 kept

  QMimeData text;
  text.setText(u"/not/a/file/list"_qs);
  EXPECT_FALSE(ClipboardHasFiles(text));
  EXPECT_TRUE(ClipboardFilePaths(text).Paths.isEmpty());
}

}  // namespace
}  // namespace velk

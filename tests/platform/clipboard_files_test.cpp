/*
 * Tests how files are read from clipboard data. ClipboardHasFiles and ClipboardFilePaths accept a
 * URL list or the GNOME copied-files format, and TextIsClipboardUrls says whether the plain text
 * only repeats the URL list's own links.
 */
#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>

#include "platform/clipboard_files.h"
#include "support/qt_print.h"

namespace velk {
namespace {

TEST(ClipboardFiles, UrlListsAndGnomeCopies) {
  QMimeData uris;
  // The web address is dropped, and the 5,001-character path goes to TooLong rather than Paths.
  uris.setUrls({QUrl::fromLocalFile(u"/a/b c"_qs), QUrl(u"https://example.org/x"_qs),
                QUrl::fromLocalFile(u"/"_qs + QString(5000, u'n')), QUrl::fromLocalFile(u"/d"_qs)});
  EXPECT_TRUE(ClipboardHasFiles(uris));
  EXPECT_EQ(ClipboardFilePaths(uris).Paths, (QStringList{u"/a/b c"_qs, u"/d"_qs}));  // not local: left out
  EXPECT_EQ(ClipboardFilePaths(uris).TooLong, QStringList{u"/"_qs + QString(5000, u'n')});

  QMimeData gnome;
  // "copy" on the first line names the operation and is not a file; the expectation shows %FF kept
  // as U+DCFF.
  gnome.setData(u"x-special/gnome-copied-files"_qs, "copy\nfile:///e/f%20g\nfile:///h%FF\n");
  EXPECT_TRUE(ClipboardHasFiles(gnome));
  EXPECT_EQ(ClipboardFilePaths(gnome).Paths, (QStringList{u"/e/f g"_qs, u"/h\xDCFF"_qs}));  // a byte that is no UTF-8 kept

  QMimeData text;
  // A text that looks like a path is not treated as a file.
  text.setText(u"/not/a/file/list"_qs);
  EXPECT_FALSE(ClipboardHasFiles(text));
  EXPECT_TRUE(ClipboardFilePaths(text).Paths.isEmpty());
}

TEST(ClipboardFiles, TextThatIsTheListsOwnUrls) {
  const QList<QUrl> links{QUrl(u"https://example.org/a.iso"_qs), QUrl(u"https://example.org/b.iso"_qs)};
  struct TCase {
    const char* What;
    QList<QUrl> Urls;  // none: no list of URLs at all
    QString Text;
    bool IsUrls;
  } cases[] = {
      {"a copied link", {links[0]}, u"https://example.org/a.iso"_qs, true},
      {"two links, a line each", links, u"https://example.org/a.iso\r\nhttps://example.org/b.iso\r\n"_qs, true},
      {"a digest beside a link", {links[0]}, u"SHA-256: 15e2b0d3c338"_qs, false},
      {"a link and a digest", {links[0]}, u"https://example.org/a.iso\n15e2b0d3c338"_qs, false},
      {"another link than the list's", {links[0]}, u"https://example.org/b.iso"_qs, false},
      {"an empty text", {links[0]}, u""_qs, false},
      {"a link with no list", {}, u"https://example.org/a.iso"_qs, false},
  };
  // Text counts only when its lines are exactly the listed links; a digest beside them, another
  // link, an empty text or the absence of a URL list gives false.
  for (const TCase& c : cases) {
    QMimeData data;
    // With no URLs, setUrls is skipped so the data has no URL list at all.
    if (!c.Urls.isEmpty()) data.setUrls(c.Urls);
    data.setText(c.Text);
    EXPECT_EQ(TextIsClipboardUrls(data), c.IsUrls) << c.What;
  }
}

}  // namespace
}  // namespace velk

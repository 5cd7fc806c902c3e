/*
 * Tests turning file URLs into local paths. LocalPathFromUrl keeps raw percent-encoded bytes, and
 * LocalPathsFromUrls sorts local paths into those within kMaxPathBytes and those too long,
 * dropping any URL that is not local.
 */
#include <gtest/gtest.h>

#include "platform/local_url.h"
#include "platform/native_path.h"
#include "support/qt_print.h"

namespace velk {
namespace {

TEST(LocalUrl, DroppedNamesKeepEveryByte) {
  // A file manager sends names that are not UTF-8 percent-encoded byte for byte.
  const QUrl latin1 = QUrl::fromEncoded("file:///tmp/caf%E9%20au%20lait.txt");
  // %E9 alone is not valid UTF-8, yet NativeFromPath returns that exact byte.
  EXPECT_EQ(NativeFromPath(LocalPathFromUrl(latin1)), QByteArray("/tmp/caf\xE9 au lait.txt"));
  const QUrl utf8 = QUrl::fromLocalFile(QStringLiteral("/tmp/été #1.txt"));
  EXPECT_EQ(LocalPathFromUrl(utf8), QStringLiteral("/tmp/été #1.txt"));
}

TEST(LocalUrl, PathsUpToTheSystemsLimitAreTaken) {
  // atLimit is kMaxPathBytes bytes and is still taken; overLimit is one byte longer.
  const QString atLimit = u'/' + QString(kMaxPathBytes - 1, u'a');
  const QString overLimit = u'/' + QString(kMaxPathBytes, u'b');
  const QString overInBytes = u'/' + QString(2100, u'\u00E9');  // 2,101 characters, 4,201 bytes
  const QString usual = u'/' + QString(3000, u'c');
  const TLocalPaths taken =
      LocalPathsFromUrls({QUrl::fromLocalFile(atLimit), QUrl::fromLocalFile(overLimit), QUrl(u"https://x.org/a"_qs),
                          QUrl::fromLocalFile(overInBytes), QUrl::fromLocalFile(usual)});
  // The usual path of 3,001 bytes is taken, while overInBytes is refused, so the limit counts
  // UTF-8 bytes and not characters; the web URL is in neither list.
  EXPECT_EQ(taken.Paths, (QStringList{atLimit, usual}));
  EXPECT_EQ(taken.TooLong, (QStringList{overLimit, overInBytes}));
}

}  // namespace
}  // namespace velk

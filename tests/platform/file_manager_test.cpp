/*
 * Tests percent-encoded file URIs and what ShowItemInFileManager does without a file manager
 * service: it opens the item's folder through the given callback, later, from the event loop.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include "platform/file_manager.h"
#include "platform/local_url.h"
#include "platform/native_path.h"

namespace velk {
namespace {

TEST(FileManager, UrisAreFullyEncoded) {
  // The byte E9, a space, '#' and '?' are all percent-encoded, so none can be read as a fragment
  // or a query.
  EXPECT_EQ(EncodedFileUri(PathFromNative("/tmp/a b/caf\xE9#1?.txt")), "file:///tmp/a%20b/caf%E9%231%3F.txt");
  EXPECT_EQ(EncodedFileUri(u"/tmp/\u00e9"_qs), "file:///tmp/%C3%A9");
  // A relative path is made absolute from the current folder.
  EXPECT_EQ(EncodedFileUri(u"rel/x"_qs), "file://" + QDir::currentPath().toUtf8() + "/rel/x");
  EXPECT_EQ(FolderPartOf(u"/a/b/c.txt"_qs), u"/a/b/");
  EXPECT_EQ(FolderPartOf(u"c.txt"_qs), u"");
}

TEST(FileManager, WithoutTheServiceTheFolderOpens) {
  // The tests run without a session bus, as a desktop without a file manager service would.
  QObject context;
  QList<QUrl> opened;
  ShowItemInFileManager(PathFromNative("/tmp/x y/f\xFF.bin"), &context, [&](const QUrl& url) { opened.append(url); });
  QElapsedTimer timer;
  timer.start();
  while (opened.isEmpty() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(opened.size(), 1);
  // Only the folder part is opened, so the file name's non-UTF-8 byte does not appear.
  EXPECT_EQ(opened[0].toEncoded(), "file:///tmp/x%20y/");
}

}  // namespace
}  // namespace velk

#include <gtest/gtest.h>

#include "platform/local_url.h"
#include "platform/native_path.h"

namespace velk {
namespace {

TEST(LocalUrl, DroppedNamesKeepEveryByte) {
  // A file manager sends names that are not UTF-8 percent-encoded byte for byte.
  const QUrl latin1 = QUrl::fromEncoded("file:///tmp/caf%E9%20au%20lait.txt");
  EXPECT_EQ(NativeFromPath(LocalPathFromUrl(latin1)), QByteArray("/tmp/caf\xE9 au lait.txt"));
  const QUrl utf8 = QUrl::fromLocalFile(QStringLiteral("/tmp/été #1.txt"));
  EXPECT_EQ(LocalPathFromUrl(utf8), QStringLiteral("/tmp/été #1.txt"));
}

}  // namespace
}  // namespace velk

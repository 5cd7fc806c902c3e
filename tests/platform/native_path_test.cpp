#include <gtest/gtest.h>

#include "platform/native_path.h"

namespace velk {
namespace {

TEST(NativePath, ValidUtf8DecodesAsText) {
  const QByteArray bytes = "/tmp/\xC3\xA9t\xC3\xA9/\xF0\x9F\x98\x80.txt";  // été, an emoji
  const QString path = PathFromNative(bytes);
  EXPECT_EQ(path, QString::fromUtf8(bytes));
  EXPECT_EQ(NativeFromPath(path), bytes);
}

TEST(NativePath, InvalidBytesSurviveTheRoundTrip) {
  const QByteArray cases[] = {
      "latin1-\xE9t\xE9",         // Latin-1, not UTF-8
      "\xFF\xFE",                 // never valid
      "\xC0\xAF",                 // overlong '/'
      "\xED\xA0\x80",             // an encoded surrogate
      "\xF4\x90\x80\x80",         // past U+10FFFF
      "cut-\xE2\x82",             // a sequence cut short at the end
      "\xED\xB2\x80",             // the UTF-8 form of U+DC80 itself
  };
  for (const QByteArray& bytes : cases) {
    const QString path = PathFromNative(bytes);
    EXPECT_EQ(NativeFromPath(path), bytes) << bytes.toHex().constData();
  }
  EXPECT_EQ(PathFromNative("\xFF").at(0).unicode(), 0xDCFF);
}

TEST(NativePath, StraySurrogatesNameNoFileButKeepTheRest) {
  const QString path = u"a"_qs + QChar(0xD800) + u"b"_qs;
  EXPECT_EQ(NativeFromPath(path), QByteArray("a\xEF\xBF\xBD" "b"));
}

}  // namespace
}  // namespace velk

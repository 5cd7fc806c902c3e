#include <gtest/gtest.h>

#include "core/text_compare.h"

namespace velk {
namespace {

TEST(TextCompare, AsciiCaseInsensitiveFoldsOnlyAsciiLetters) {
  EXPECT_TRUE(SameTextAsciiCI(u"cbf43926"_qs, u"CBF43926"_qs));
  EXPECT_FALSE(SameTextAsciiCI(u"é"_qs, u"É"_qs));  // not an ASCII letter
  EXPECT_FALSE(SameTextAsciiCI(u"abc"_qs, u"abcd"_qs));
  EXPECT_EQ(CompareTextAsciiCI(u"abc"_qs, u"ABD"_qs), -1);
  EXPECT_EQ(CompareTextAsciiCI(u"ab"_qs, u"ABC"_qs), -1);  // a prefix sorts first
  EXPECT_EQ(CompareTextAsciiCI(u"B"_qs, u"a"_qs), 1);
  EXPECT_EQ(CompareTextAsciiCI(u"_"_qs, u"a"_qs), 1);  // '_' (0x5F) is above 'A' once a is folded
  EXPECT_EQ(CompareTextAsciiCI(u"Zz"_qs, u"zZ"_qs), 0);
}

TEST(TextCompare, LowerCaseAndTrim) {
  EXPECT_EQ(AsciiLowerCase(u"AbZ09É"_qs), u"abz09É"_qs);
  EXPECT_EQ(TrimControls(u"\r\n\t ab c \x01"_qs), u"ab c"_qs);
  EXPECT_EQ(TrimControls(u"  "_qs), QString());
}

TEST(TextCompare, ContainmentUsesUpperCaseForms) {
  const QLocale c = QLocale::c();
  EXPECT_TRUE(ContainsUpperCase(u"photo [cbf43926].jpg"_qs, u"CBF43926"_qs, c));
  EXPECT_TRUE(ContainsUpperCase(u"photo [CBF43926].jpg"_qs, u"cbf43926"_qs, c));
  EXPECT_FALSE(ContainsUpperCase(u"photo.jpg"_qs, u"CBF43926"_qs, c));
  // The locale's own upper case decides: a Turkish "i" becomes a dotted capital, and "ß" "SS".
  EXPECT_TRUE(ContainsUpperCase(u"x-mi2"_qs, u"MI2"_qs, c));
  EXPECT_FALSE(ContainsUpperCase(u"x-mi2"_qs, u"MI2"_qs, QLocale(QLocale::Turkish)));
  EXPECT_TRUE(ContainsUpperCase(u"straße"_qs, u"SS"_qs, QLocale(QLocale::German)));
}

}  // namespace
}  // namespace velk

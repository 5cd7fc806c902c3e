/*
 * ShortByteSizeText gives a count below 1024 exactly, with a plural form of the byte word, and
 * larger counts in binary multiples with three significant digits cut rather than rounded. The
 * decimal separator comes from the locale, and a negative size gives an empty string.
 */
#include <gtest/gtest.h>

#include "core/size_text.h"

namespace velk {
namespace {

TEST(SizeText, ShortSizesKeepThreeDigitsAndNeverRoundUp) {
  const QLocale c = QLocale::c();
  struct Case { int64_t bytes; const char* text; };
  const Case cases[] = {
      {0, "0 bytes"},
      {999, "999 bytes"},
      {1023, "1023 bytes"},
      {1024, "1.00 KB"},
      {1536, "1.50 KB"},
      {1048575, "1023 KB"},  // cut, not rounded to 1.00 MB
      {1048576, "1.00 MB"},
      {15938355, "15.1 MB"},  // 15.1999 MB
      {15938356, "15.2 MB"},
      {160432128, "153 MB"},
      {int64_t(1) << 40, "1.00 TB"},
      {INT64_MAX, "7.99 EB"},
  };
  // 15938355 bytes is 15.1999 MB and shows 15.1; 1048575 bytes is 1023.999 KB and keeps its whole
  // part.
  for (const Case& k : cases) EXPECT_EQ(ShortByteSizeText(k.bytes, c), QLatin1String(k.text)) << k.bytes;
  EXPECT_EQ(ShortByteSizeText(-1, c), QString());
  EXPECT_EQ(ShortByteSizeText(1536, QLocale(QLocale::German)), u"1,50 KB");
}

TEST(SizeText, AnotherLanguageGivesItsUnitsAndCountsItsBytes) {
  const QLocale russia(QLocale::Russian, QLocale::Russia);
  TSizeUnits russian;
  russian.Bytes = {u"байт"_qs, u"байта"_qs, u"байт"_qs};
  russian.Multiples = {u"КБ"_qs, u"МБ"_qs, u"ГБ"_qs, u"ТБ"_qs, u"ПБ"_qs, u"ЭБ"_qs};
  russian.Rule = prEastSlavic;
  EXPECT_EQ(ShortByteSizeText(1, russia, russian), u"1 байт");
  EXPECT_EQ(ShortByteSizeText(23, russia, russian), u"23 байта");
  EXPECT_EQ(ShortByteSizeText(12, russia, russian), u"12 байт");
  EXPECT_EQ(ShortByteSizeText(1536, russia, russian), u"1,50 КБ");
  EXPECT_EQ(ShortByteSizeText(INT64_MAX, russia, russian), u"7,99 ЭБ");
  // With the default units even a single byte reads "bytes".
  EXPECT_EQ(ShortByteSizeText(1, QLocale::c()), u"1 bytes");
}

}  // namespace
}  // namespace velk

#include <gtest/gtest.h>

#include "core/locale_text.h"

namespace velk {
namespace {

const QLocale kGerman(QLocale::German, QLocale::Germany);

TEST(LocaleText, TimeFormatsLoseTheirZoneField) {
  const std::pair<QString, QString> cases[] = {
      {u"HH:mm:ss t"_qs, u"HH:mm:ss"_qs},
      {u"t HH:mm:ss"_qs, u"HH:mm:ss"_qs},
      {u"H:mm:ss (t)"_qs, u"H:mm:ss"_qs},
      {u"h:mm:ss AP tttt"_qs, u"h:mm:ss AP"_qs},
      {u"H:mm:ss 'at' t"_qs, u"H:mm:ss 'at'"_qs},  // a quoted t is text, not the zone
  };
  for (const auto& [format, withoutZone] : cases) EXPECT_EQ(TimeFormatWithoutZone(format), withoutZone);
}

TEST(LocaleText, DatesTimesAndNumbers) {
  const TLocaleText utc(kGerman, QTimeZone::utc());
  EXPECT_EQ(utc.DateTime(QDateTime(QDate(2025, 1, 2), QTime(15, 4, 5), QTimeZone::utc())), u"02.01.25 15:04:05"_qs);
  EXPECT_EQ(utc.Modified(133803038450000000), u"02.01.25 15:04:05"_qs);
  EXPECT_EQ(utc.Modified(133536384000000000), u"29.02.24"_qs);  // midnight: the date alone
  EXPECT_EQ(utc.Modified(0), u"01.01.01"_qs);                    // 1601-01-01 00:00:00
  EXPECT_EQ(utc.Modified(uint64_t(INT64_MAX) + 1), QString());

  // Midnight is decided in local time: 23:00 UTC is midnight an hour east of it.
  const TLocaleText east(kGerman, QTimeZone(3600));
  EXPECT_EQ(east.Modified(133802460000000000), u"02.01.25"_qs);
  EXPECT_EQ(utc.Modified(133802460000000000), u"01.01.25 23:00:00"_qs);

  EXPECT_EQ(utc.WholeNumber(1234567), u"1.234.567"_qs);
  // The C locale leaves its separator out unless asked; the footer always carries one.
  EXPECT_EQ(TLocaleText(QLocale::c(), QTimeZone::utc()).WholeNumber(1234), u"1,234"_qs);
}

}  // namespace
}  // namespace velk

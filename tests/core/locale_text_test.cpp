#include <gtest/gtest.h>

#include "core/locale_text.h"
#include "support/qt_print.h"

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

// The text every modification time had when each was converted through the zone's rules.
QString ConvertedOneByOne(uint64_t fileTime, const QLocale& locale, const QTimeZone& zone) {
  const qint64 ms = qint64(fileTime / 10000) - 11644473600000;
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toTimeZone(zone);
  const QString date = locale.toString(local.date(), locale.dateFormat(QLocale::ShortFormat));
  if (local.time() == QTime(0, 0)) return date;
  return date + u' ' + locale.toString(local.time(), TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

uint64_t FileTimeOf(const QDateTime& utc) { return uint64_t(utc.toMSecsSinceEpoch() + 11644473600000) * 10000; }

// Offsets worked out once per hour must give the same texts as converting every time, also in
// the hours around daylight-saving changes, on the hour (Berlin) and on the half hour (Lord
// Howe Island, whose clocks move by 30 minutes at 02:00 local time).
TEST(LocaleText, ModifiedTimesAcrossDaylightSavingChanges) {
  struct Change {
    const char* zone;
    QDateTime utc;
  };
  const Change changes[] = {
      {"Europe/Berlin", QDateTime(QDate(2024, 3, 31), QTime(1, 0), QTimeZone::utc())},
      {"Europe/Berlin", QDateTime(QDate(2024, 10, 27), QTime(1, 0), QTimeZone::utc())},
      {"Australia/Lord_Howe", QDateTime(QDate(2024, 4, 6), QTime(15, 0), QTimeZone::utc())},
      {"Australia/Lord_Howe", QDateTime(QDate(2024, 10, 5), QTime(15, 30), QTimeZone::utc())},
  };
  for (const Change& change : changes) {
    const QTimeZone zone(change.zone);
    if (!zone.isValid()) GTEST_SKIP() << "no time-zone data for " << change.zone;
    SCOPED_TRACE(change.zone);
    const TLocaleText texts(kGerman, zone);
    for (int seconds = -3 * 3600; seconds <= 3 * 3600; seconds += 61) {
      const uint64_t fileTime = FileTimeOf(change.utc.addSecs(seconds));
      ASSERT_EQ(texts.Modified(fileTime), ConvertedOneByOne(fileTime, kGerman, zone)) << seconds;
    }
  }
}

TEST(WholeNumberText, ExactSizesUseTheThousandsSeparator) {
  EXPECT_EQ(WholeNumberText(1234567, QLocale(QLocale::English, QLocale::UnitedStates)), u"1,234,567");
  EXPECT_EQ(WholeNumberText(1234567, QLocale(QLocale::German)), u"1.234.567");
  EXPECT_EQ(WholeNumberText(12, QLocale::c()), u"12");
}

}  // namespace
}  // namespace velk

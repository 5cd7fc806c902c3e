#pragma once
// The user's formats for dates, times and whole numbers, as the list view, the checksum list
// and the CSV writer show them.

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <cstdint>
#include <optional>
#include <vector>

namespace velk {

// A time format without its time-zone field: Qt's long formats all carry one ("t"), which
// the user's own setting would not. Brackets left empty go too; quoted text stays.
QString TimeFormatWithoutZone(const QString& format);

// A whole number with the locale's thousands separator: 1,234 where it is a comma.
QString WholeNumberText(int64_t n, QLocale locale);

// Not to be shared between threads: it remembers the texts and zone offsets it has worked out.
class TLocaleText {
 public:
  // The user's locale and the local time of the current time zone.
  TLocaleText();
  // A fixed locale and zone, so tests get the same text everywhere.
  TLocaleText(const QLocale& locale, const QTimeZone& zone);

  // Short date, a blank, and the long time, in the local time of `moment`'s zone.
  QString DateTime(const QDateTime& moment) const;
  QString Now() const;

  // A last-write time (100 ns units since 1601-01-01 UTC) in local time: the short date,
  // followed by a blank and the long time unless the local time is exactly midnight.
  // Empty when the value is no valid time.
  QString Modified(uint64_t fileTime) const;

  // A whole number with the locale's thousands separator: 1,234 where it is a comma.
  QString WholeNumber(int64_t n) const;

 private:
  QDateTime InZone(const QDateTime& moment) const;
  int OffsetAtSecond(int64_t utcSeconds) const;
  int OffsetAt(int64_t utcMs) const;
  const QString& DateText(QDate date) const;
  const QString& TimeText(int secondOfDay) const;

  QLocale Locale;
  std::optional<QTimeZone> Zone;  // none: the process's local time
  QString DateFormat;
  QString TimeFormat;
  // Converting through the zone's rules and formatting through the locale cost microseconds
  // a row; a million rows share far fewer hours, days and seconds of the day.
  mutable QHash<int64_t, int> HourOffsets;  // seconds east of UTC, by UTC hour since 1970
  mutable QHash<qint64, QString> DateTexts;
  mutable std::vector<QString> TimeTexts;   // by second of the day, filled as needed
};

}  // namespace velk

#pragma once
// Dates and times as the user writes them: the short date format and the long time format
// (without its time-zone field, which every long format of Qt carries).

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>

namespace velk {

// The locale's long time format with the time-zone field removed.
QString LongTimeFormatWithoutZone(const QLocale& locale);

// Short date, a blank, long time: the local date and time `local` as the list shows it.
QString DateTimeText(const QDateTime& local, const QLocale& locale);

// A last-write time (100 ns units since 1601-01-01 UTC) in local time: the date alone when
// the local time is exactly midnight, else the date and the time. Empty when it cannot be
// converted.
QString ModifiedText(uint64_t fileTime, const QLocale& locale);

}  // namespace velk

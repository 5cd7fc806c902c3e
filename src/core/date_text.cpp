/*
 * Formats dates and times with the locale's short date and its long time without the zone field,
 * and turns file times counted from 1601 into local time.
 */
#include "core/date_text.h"

#include <QTimeZone>

namespace velk {
namespace {

constexpr int64_t kSecondsFrom1601To1970 = 11644473600;
constexpr uint64_t kTicksPerSecond = 10000000;

}  // namespace

QString LongTimeFormatWithoutZone(const QLocale& locale) {
  const QString format = locale.timeFormat(QLocale::LongFormat);
  QString result;
  bool quoted = false;
  for (const QChar c : format) {
    if (c == u'\'') quoted = !quoted;
    // A quote mark toggles quoting and is kept; a 't' outside quotes is dropped, and trimmed()
    // removes the blank it leaves behind.
    if (!quoted && c == u't') continue;
    result.append(c);
  }
  return result.trimmed();
}

QString DateTimeText(const QDateTime& local, const QLocale& locale) {
  return locale.toString(local.date(), QLocale::ShortFormat) + u' ' +
         locale.toString(local.time(), LongTimeFormatWithoutZone(locale));
}

QString ModifiedText(uint64_t fileTime, const QLocale& locale) {
  // Ticks are cut to whole seconds before the 1601-to-1970 offset is subtracted, so times before
  // 1970 give negative seconds.
  const int64_t unixSeconds = int64_t(fileTime / kTicksPerSecond) - kSecondsFrom1601To1970;
  const QDateTime local = QDateTime::fromSecsSinceEpoch(unixSeconds, QTimeZone::utc()).toLocalTime();
  if (!local.isValid()) return {};
  if (local.time() == QTime(0, 0)) return locale.toString(local.date(), QLocale::ShortFormat);
  return DateTimeText(local, locale);
}

}  // namespace velk

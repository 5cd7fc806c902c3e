/*
 * Formats dates, times and numbers through a locale and an optional fixed zone, caching the
 * results per instance. Modified turns a 1601-based tick count into UTC milliseconds and adds the
 * offset OffsetAt finds, cached per UTC hour. It then splits the local milliseconds into a day and
 * a second of that day, and looks both up in the text caches.
 */
#include "core/locale_text.h"

namespace velk {
namespace {

constexpr int64_t kMsFrom1601To1970 = 11644473600000;
constexpr uint64_t kTicksPerMs = 10000;
constexpr int64_t kMsPerSecond = 1000, kMsPerHour = 3600000, kMsPerDay = 86400000;
constexpr qint64 kJulianDayOf1970 = 2440588;

// Rounds toward negative infinity, so times before 1970 land in the right hour and day:
// FloorDiv(-1, 1000) is -1 where -1 / 1000 is 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

QString WholeNumberText(int64_t n, QLocale locale) {
  // Qt's C locale leaves the separator out unless told otherwise.
  locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
  return locale.toString(qlonglong(n));
}

QString TimeFormatWithoutZone(const QString& format) {
  QString out;
  bool quoted = false;
  for (QChar c : format) {
    // A quote toggles quoted text and is itself kept; outside quotes each 't' is dropped, so
    // "HH:mm:ss (t)" becomes "HH:mm:ss ()" and loses its empty brackets below.
    if (c == u'\'') quoted = !quoted;
    if (quoted || c != u't') out.append(c);
  }
  out.replace(QStringLiteral("()"), QString());
  return out.simplified();
}

TLocaleText::TLocaleText()
    : Locale(QLocale::system()),
      DateFormat(Locale.dateFormat(QLocale::ShortFormat)),
      TimeFormat(TimeFormatWithoutZone(Locale.timeFormat(QLocale::LongFormat))) {}

TLocaleText::TLocaleText(const QLocale& locale, const QTimeZone& zone)
    : Locale(locale),
      Zone(zone),
      DateFormat(Locale.dateFormat(QLocale::ShortFormat)),
      TimeFormat(TimeFormatWithoutZone(Locale.timeFormat(QLocale::LongFormat))) {}

QDateTime TLocaleText::InZone(const QDateTime& moment) const {
  return Zone ? moment.toTimeZone(*Zone) : moment.toLocalTime();
}

int TLocaleText::OffsetAtSecond(int64_t utcSeconds) const {
  return InZone(QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone::utc())).offsetFromUtc();
}

// Zones change their offset at most once in any hour, so an hour whose first and last second
// share an offset has it throughout; the rare hour with a change is worked out per instant.
int TLocaleText::OffsetAt(int64_t utcMs) const {
  const int64_t hour = FloorDiv(utcMs, kMsPerHour);
  if (const auto it = HourOffsets.constFind(hour); it != HourOffsets.cend()) return *it;
  const int first = OffsetAtSecond(hour * 3600), last = OffsetAtSecond(hour * 3600 + 3599);
  // An hour with a change is never cached; the instant's own second decides the offset.
  if (first != last) return OffsetAtSecond(FloorDiv(utcMs, kMsPerSecond));
  HourOffsets.insert(hour, first);
  return first;
}

const QString& TLocaleText::TimeText(int secondOfDay) const {
  // Sized once to 86400 slots, one per second of the day; a null string marks a slot not yet
  // formatted.
  if (TimeTexts.empty()) TimeTexts.resize(86400);
  QString& text = TimeTexts[size_t(secondOfDay)];
  if (text.isNull()) text = Locale.toString(QTime(0, 0).addSecs(secondOfDay), TimeFormat);
  return text;
}

const QString& TLocaleText::DateText(QDate date) const {
  auto it = DateTexts.find(date.toJulianDay());
  if (it == DateTexts.end()) it = DateTexts.insert(date.toJulianDay(), Locale.toString(date, DateFormat));
  return *it;
}

QString TLocaleText::DateTime(const QDateTime& moment) const {
  const QDateTime local = InZone(moment);
  return DateText(local.date()) + u' ' + Locale.toString(local.time(), TimeFormat);
}

QString TLocaleText::Now() const { return DateTime(QDateTime::currentDateTimeUtc()); }

QString TLocaleText::Modified(uint64_t fileTime) const {
  // Past this, the time has no signed 64-bit form, as the system's own conversion requires.
  if (fileTime > uint64_t(INT64_MAX)) return {};
  // Ticks are 100 ns, so dividing by 10000 gives milliseconds since 1601; subtracting the gap to
  // 1970 gives Unix milliseconds.
  const int64_t utcMs = int64_t(fileTime / kTicksPerMs) - kMsFrom1601To1970;
  const int64_t localMs = utcMs + int64_t(OffsetAt(utcMs)) * kMsPerSecond;
  // With localMs = -1, day is -1 and msOfDay is 86399999: the last millisecond of the day before
  // 1970.
  const int64_t day = FloorDiv(localMs, kMsPerDay);
  const int64_t msOfDay = localMs - day * kMsPerDay;
  const QString& date = DateText(QDate::fromJulianDay(kJulianDayOf1970 + day));
  // Only exact midnight drops the time: 500 ms past midnight still shows second 0.
  if (msOfDay == 0) return date;
  return date + u' ' + TimeText(int(msOfDay / kMsPerSecond));
}

QString TLocaleText::WholeNumber(int64_t n) const { return WholeNumberText(n, Locale); }

}  // namespace velk

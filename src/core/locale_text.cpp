#include "core/locale_text.h"

namespace velk {
namespace {

constexpr int64_t kMsFrom1601To1970 = 11644473600000;
constexpr uint64_t kTicksPerMs = 10000;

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
  const int64_t ms = int64_t(fileTime / kTicksPerMs) - kMsFrom1601To1970;
  const QDateTime local = InZone(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()));
  if (!local.isValid()) return {};
  const QString& date = DateText(local.date());
  if (local.time() == QTime(0, 0)) return date;
  return date + u' ' + Locale.toString(local.time(), TimeFormat);
}

QString TLocaleText::WholeNumber(int64_t n) const { return WholeNumberText(n, Locale); }

}  // namespace velk

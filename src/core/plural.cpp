/*
 * Chooses plural wording by language and count: East Slavic languages pick one, few or many from
 * the last digits, all others one or many.
 */
#include "core/plural.h"

namespace velk {

TPluralRule PluralRuleOf(QStringView languageCode) {
  // Only the part before "_" names the language, so "uk_UA" gives "uk"; with no "_", indexOf gives
  // -1 and left keeps the whole code.
  const QStringView language = languageCode.left(languageCode.indexOf(u'_')).trimmed();
  for (const char16_t* code : {u"ru", u"uk", u"be"})
    if (language.compare(QStringView(code), Qt::CaseInsensitive) == 0) return prEastSlavic;
  return prOneOther;
}

TPluralForm PluralFormOf(int64_t count, TPluralRule rule) {
  // The rules read the number as written, without its sign.
  const uint64_t n = count < 0 ? 0 - uint64_t(count) : uint64_t(count);
  if (rule == prOneOther) return n == 1 ? pfOne : pfMany;
  const uint64_t lastTwo = n % 100, last = n % 10;
  if (last == 1 && lastTwo != 11) return pfOne;
  // 22 is few, 12 is many, 21 is one, 111 is many.
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return pfFew;
  return pfMany;
}

const QString& TPluralText::For(int64_t count, TPluralRule rule) const {
  switch (PluralFormOf(count, rule)) {
    case pfOne: return One;
    case pfFew: return Few;
    case pfMany: break;
  }
  return Many;
}

QString CountedText(int64_t count, const QString& number, const TPluralText& text, TPluralRule rule) {
  return QString(text.For(count, rule)).replace(QStringLiteral("%1"), number);
}

}  // namespace velk

#pragma once
// Which form of a counted word a language takes for a number: "1 file", "2 files" in English;
// "1 файл", "2 файла", "5 файлов" in Russian.

#include <QString>
#include <QStringView>
#include <cstdint>

namespace velk {

enum TPluralForm { pfOne, pfFew, pfMany };

// One and other (English and most western languages), or one, few and many by the last two
// digits (Russian, Ukrainian, Belarusian).
enum TPluralRule { prOneOther, prEastSlavic };

// The rule of a language by its code ("en", "ru", "uk_UA"); one and other for any code not known.
TPluralRule PluralRuleOf(QStringView languageCode);

TPluralForm PluralFormOf(int64_t count, TPluralRule rule);

// The three forms of a counted text; a language with one and other uses One and Many.
struct TPluralText {
  QString One;
  QString Few;
  QString Many;

  const QString& For(int64_t count, TPluralRule rule) const;
};

// The form for `count` with every "%1" in it replaced by `number` ("%1 lines are not checksum
// lines"); a form without "%1" stays as it is.
QString CountedText(int64_t count, const QString& number, const TPluralText& text, TPluralRule rule);

}  // namespace velk

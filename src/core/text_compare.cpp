/*
 * Compares, lower-cases and searches texts with only the ASCII letters folded, so the results do
 * not depend on the user's locale; the substring search turns to the locale only for non-ASCII
 * input or a Turkic locale.
 */
#include "core/text_compare.h"

#include <algorithm>

namespace velk {
namespace {

// Every other code unit, non-ASCII letters included, passes through unchanged.
inline char16_t FoldUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

}  // namespace

bool SameTextAsciiCI(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
  const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
  for (qsizetype i = 0; i < a.size(); ++i)
    if (FoldUpper(pa[i]) != FoldUpper(pb[i])) return false;
  return true;
}

int CompareTextAsciiCI(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  const char16_t* pa = a.utf16();
  const char16_t* pb = b.utf16();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t ca = FoldUpper(pa[i]), cb = FoldUpper(pb[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // With a shared prefix the shorter text sorts first: "ab" against "AbC" gives -1.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QString AsciiLowerCase(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(c.unicode() + 32);
  return r;
}

bool ContainsUpperCase(QStringView text, QStringView part, const QLocale& locale) {
  // Upper-casing through the locale costs a microsecond a name; for ASCII texts it folds only
  // a..z, except where the locale's "i" is no "I" (Turkish, Azerbaijani).
  const auto ascii = [](QStringView s) { return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; }); };
  const bool dotlessI = locale.language() == QLocale::Turkish || locale.language() == QLocale::Azerbaijani;
  // On pure ASCII outside the Turkic locales, Qt's case-insensitive search folds the same letters
  // and builds no upper-cased copies.
  if (!dotlessI && ascii(text) && ascii(part)) return text.contains(part, Qt::CaseInsensitive);
  return locale.toUpper(text.toString()).contains(locale.toUpper(part.toString()));
}

QStringView TrimControls(QStringView s) {
  qsizetype begin = 0, end = s.size();
  while (begin < end && s[begin].unicode() <= 32) ++begin;
  while (end > begin && s[end - 1].unicode() <= 32) --end;
  return s.sliced(begin, end - begin);
}

QString TrimControls(const QString& s) { return TrimControls(QStringView(s)).toString(); }

}  // namespace velk

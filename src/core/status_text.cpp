#include "core/status_text.h"

#include "core/locale_text.h"

namespace velk {
namespace {

QString CountText(const QString& label, int64_t count, int64_t bytes, const TStatusWords& words, const QLocale& locale) {
  return label + u' ' + WholeNumberText(count, locale) + u' ' + words.Files.For(count, words.Rule) +
         QStringLiteral(", ") + ShortByteSizeText(bytes, locale, words.Units);
}

}  // namespace

QString SelectionPanelText(int64_t selected, int64_t selectedBytes, const TStatusWords& words, const QLocale& locale) {
  return selected == 0 ? QString() : CountText(words.Selected, selected, selectedBytes, words, locale);
}

QString ListPanelText(int64_t rows, int64_t totalBytes, const TStatusWords& words, const QLocale& locale) {
  return rows == 0 ? QString() : CountText(words.Total, rows, totalBytes, words, locale);
}

QString ProgressPanelText(int32_t done, int32_t count) {
  const int32_t percent = count < 1 ? 0 : int32_t(int64_t(done) * 100 / count);
  return QString::number(percent) + u'%';
}

QString ElapsedCaption(int64_t milliseconds, QLocale locale) {
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  return locale.toString(double(milliseconds) / 1000.0, 'f', 3) + u's';
}

}  // namespace velk

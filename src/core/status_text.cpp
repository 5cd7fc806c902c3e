/*
 * Builds the status bar texts from counts, sizes and the current words. Counts go through
 * WholeNumberText and the words' plural rule, and sizes through ShortByteSizeText. VerdictParts
 * gives the coloured parts, which VerdictPanelText joins. CurrentFileText keeps room for the
 * widest percent before it shortens the path.
 */
#include "core/status_text.h"

#include <QStringList>
#include <algorithm>
#include <limits>

#include "core/locale_text.h"
#include "core/path_shortening.h"

namespace velk {
namespace {

// The pieces join as "Selected" + "2 files" + ", " + "1.50 MB".
QString CountText(const QString& label, int64_t count, int64_t bytes, const TStatusWords& words, const QLocale& locale) {
  return label + u' ' + FilesText(count, words, locale) + QStringLiteral(", ") +
         ShortByteSizeText(bytes, locale, words.Units);
}

}  // namespace

QString SelectionPanelText(int64_t selected, int64_t selectedBytes, const TStatusWords& words, const QLocale& locale) {
  // A count of 0 leaves the panel empty.
  return selected == 0 ? QString() : CountText(words.Selected, selected, selectedBytes, words, locale);
}

QString ListPanelText(int64_t rows, int64_t totalBytes, const TStatusWords& words, const QLocale& locale) {
  return rows == 0 ? QString() : CountText(words.Total, rows, totalBytes, words, locale);
}

std::vector<TVerdictPart> VerdictParts(const TVerdictCounts& counts, const TStatusWords& words, const QLocale& locale) {
  struct TCounted {
    TFileState State;
    int64_t Count;
    const TPluralText& Words;
  };
  // This table's order is the verdict panel's order; the unreadable count is marked with fsError.
  const TCounted counted[] = {{fsVerified, counts.Verified, words.Verified},
                              {fsFailed, counts.Failed, words.Failed},
                              {fsError, counts.Unreadable, words.Unreadable},
                              {fsNone, counts.NotComputed, words.NotComputed},
                              {fsNew, counts.New, words.New}};
  std::vector<TVerdictPart> parts;
  for (const TCounted& c : counted)
    if (c.Count > 0)
      parts.push_back({c.State, c.Count, CountedText(c.Count, WholeNumberText(c.Count, locale), c.Words, words.Rule)});
  return parts;
}

QString VerdictPanelText(const std::vector<TVerdictPart>& parts) {
  QStringList texts;
  for (const TVerdictPart& part : parts) texts.append(part.Text);
  return texts.join(QStringLiteral(", "));
}

QString FilesText(int64_t rows, const TStatusWords& words, const QLocale& locale) {
  return WholeNumberText(rows, locale) + u' ' + words.Files.For(rows, words.Rule);
}

QString FileProgressSuffix(int64_t bytes, int64_t size, int64_t milliseconds) {
  if (milliseconds < 1000 || size <= 0) return {};
  // The bytes are clamped to the size, so the percent stays within 0..100; 37 bytes of 100 give
  // 37.
  const int64_t percent = std::clamp<int64_t>(bytes, 0, size) * 100 / size;
  return QStringLiteral(" \u2014 ") + QString::number(percent) + u'%';
}

QString CurrentFileText(const QString& path, int64_t bytes, int64_t size, int64_t milliseconds,
                        const std::function<bool(const QString&)>& fits) {
  // Reading the whole size with no time limit gives " — 100%", the widest suffix, so the shortened
  // path fits beside any percent shown later.
  const QString widest = FileProgressSuffix(size, size, std::numeric_limits<int64_t>::max());  // read to its end
  return ShortenPath(path, [&](const QString& text) { return fits(text + widest); }) +
         FileProgressSuffix(bytes, size, milliseconds);
}

QString ProgressPanelText(int32_t done, int32_t count, const TStatusWords& words, const QLocale& locale) {
  // The form follows the total: a run of one file uses "%1 of %2 file". The form is copied,
  // because replace changes the string it is called on.
  return QString(words.RunFiles.For(count, words.Rule))
      .replace(QStringLiteral("%1"), WholeNumberText(done, locale))
      .replace(QStringLiteral("%2"), WholeNumberText(count, locale));
}

QString ElapsedCaption(int64_t milliseconds, QLocale locale) {
  // `locale` is a copy, so changing its number options here does not touch the caller's locale.
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  // Three decimals: 1234567 ms gives "1234.567s".
  return locale.toString(double(milliseconds) / 1000.0, 'f', 3) + u's';
}

}  // namespace velk

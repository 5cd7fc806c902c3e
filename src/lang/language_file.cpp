/*
 * Turns a language file's bytes into text and keeps the key and value pairs of its frmMain
 * section, by lowercased key. DecodeLanguageText picks the encoding, SectionName tells header
 * lines apart, and WithoutEnclosingQuotes strips a value's quotes; Shortened cuts a text to a
 * limit, ending it with an ellipsis.
 */
#include "lang/language_file.h"

#include <QStringDecoder>

#include "core/text_compare.h"

namespace velk {
namespace {

QString DecodeLanguageText(QByteArrayView bytes) {
  if (bytes.startsWith("\xFF\xFE")) {
    bytes = bytes.sliced(2);
    // An odd last byte is half a character: it is dropped.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
  }
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
  return decoder(bytes);
}

QStringView WithoutEnclosingQuotes(QStringView value) {
  // Only a matching quote at both ends goes, and only once: a value written "Open" in double
  // quotes gives Open, while 'Open" and a lone quote stay as they are.
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
    return value.sliced(1, value.size() - 2);
  return value;
}

// A section header's name, or none for any other line.
std::optional<QStringView> SectionName(QStringView line) {
  if (!line.startsWith(u'[')) return std::nullopt;
  const qsizetype close = line.indexOf(u']');
  if (close < 0) return std::nullopt;
  return TrimControls(line.sliced(1, close - 1));
}

}  // namespace

QHash<QString, QString> ReadLanguageSection(QByteArrayView bytes) {
  const QString text = DecodeLanguageText(bytes);
  QHash<QString, QString> values;
  bool inSection = false;
  for (QStringView rawLine : QStringView(text).tokenize(u'\n')) {
    const QStringView line = TrimControls(rawLine);
    if (const auto section = SectionName(line)) {
      // Every header resets the state, so a later section stops the reading and another frmMain
      // header, in any case, resumes it.
      inSection = section->compare(u"frmMain", Qt::CaseInsensitive) == 0;
      continue;
    }
    const qsizetype equals = line.indexOf(u'=');
    if (!inSection || equals <= 0 || line.startsWith(u';')) continue;
    const QString key = TrimControls(line.first(equals)).toString().toLower();
    // The first line of a key wins after lowercasing: with miFile=A and then MIFILE=B, the value
    // stays A.
    if (values.contains(key)) continue;
    QStringView value = WithoutEnclosingQuotes(TrimControls(line.sliced(equals + 1)));
    if (const qsizetype nul = value.indexOf(QChar(u'\0')); nul >= 0) value = value.first(nul);
    values.insert(key, value.first(std::min(value.size(), kMaxLanguageText)).toString());
  }
  return values;
}

QString Shortened(const QString& text, qsizetype limit) {
  if (text.size() <= limit) return text;
  qsizetype kept = limit - 1;
  // With limit 5, "abcdefg" keeps 4 characters and gives "abcd…"; if the fourth were the first
  // half of a surrogate pair, 3 would be kept and the result would be one shorter.
  if (kept > 0 && text[kept - 1].isHighSurrogate()) --kept;
  return text.first(kept) + u'\u2026';
}

}  // namespace velk

#include "lists/list_header.h"

#include "core/algorithm_catalogue.h"
#include "core/text_compare.h"
#include "platform/native_path.h"

namespace velk {
namespace {

bool StartsWithIgnoringCase(const QString& text, const QString& prefix, const QLocale& locale) {
  return text.size() >= prefix.size() && locale.toUpper(text.left(prefix.size())) == locale.toUpper(prefix);
}

// The text after the first `mark`, trimmed; none when there is no mark.
std::optional<QString> AfterFirst(const QString& text, QChar mark) {
  const qsizetype at = text.indexOf(mark);
  if (at < 0) return std::nullopt;
  return TrimControls(text.mid(at + 1));
}

}  // namespace

std::optional<TListAlgorithm> SniffListHeader(QByteArrayView head, const QLocale& locale) {
  head = head.first(std::min(head.size(), kListHeaderBytes));
  if (const qsizetype zero = head.indexOf('\0'); zero >= 0) head = head.first(zero);
  // The system code page is UTF-8; bytes that are not valid UTF-8 become escapes instead of
  // ending the text, so they cannot hide a header behind them.
  const std::optional<QString> text = AfterFirst(TrimControls(PathFromNative(head)), u';');
  if (!text) return std::nullopt;

  TListAlgorithm found;
  for (int i = kAlgorithmCount - 1; i >= 0 && found.Algorithm < 0; --i)
    if (StartsWithIgnoringCase(*text, AlgorithmName(i), locale)) found.Algorithm = i;
  if (found.Algorithm < 0) return std::nullopt;

  if (const std::optional<QString> encoding = AfterFirst(*text, u'(')) {
    for (int e : {enBase64url, enBase64, enBase32}) {
      const std::string_view name = EncodingName(e);
      if (StartsWithIgnoringCase(*encoding, QString::fromLatin1(name.data(), qsizetype(name.size())), locale)) {
        found.Encoding = e;
        break;
      }
    }
  }
  return found;
}

}  // namespace velk
